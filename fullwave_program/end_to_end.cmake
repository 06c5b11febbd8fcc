# Runs qeldor-fullwave on a small horn and checks what it writes: the table
# with every row, the JSON with an energy balance within 1 % and a reflection
# below -10 dB, the cut CSV and the plot.  The files go to a folder made
# fresh in the test's temporary folder and removed at the end, pass or fail.
if(DEFINED ENV{TEST_TMPDIR})
  set(base "$ENV{TEST_TMPDIR}")
elseif(DEFINED ENV{TMPDIR})
  set(base "$ENV{TMPDIR}")
else()
  set(base /tmp)
endif()
execute_process(COMMAND mktemp -d "${base}/qeldor-e2e-XXXXXX" OUTPUT_VARIABLE OUT OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a folder in ${base}")
endif()
macro(fail text)
  file(REMOVE_RECURSE "${OUT}")
  message(FATAL_ERROR "${text}")
endmacro()
execute_process(
  COMMAND ${PROGRAM} --freq 10 --aperture 1.18 --slant 3.54 --resolution 16,24 --format json
          --csv ${OUT}/cut.csv --svg ${OUT}/plot.svg
  OUTPUT_VARIABLE json RESULT_VARIABLE status ERROR_VARIABLE progress)
if(NOT status EQUAL 0)
  fail("status ${status}: ${progress}")
endif()
if(NOT progress MATCHES "estimate")
  fail("no estimate on standard error: ${progress}")
endif()
string(JSON balance GET "${json}" rows 0 energy_balance_fullwave)
string(JSON s11 GET "${json}" rows 0 s11_fullwave_db)
string(JSON bw_e GET "${json}" rows 0 beamwidth_e_3db_fullwave_deg)
string(JSON bw_ap GET "${json}" rows 0 beamwidth_e_3db_aperture_deg)
if(balance LESS 0.99 OR balance GREATER 1.01)
  fail("energy balance ${balance}")
endif()
if(NOT s11 LESS -10)
  fail("|S11| ${s11} dB")
endif()
# The E-plane half-power beamwidth of a one-wavelength horn lies within a few
# degrees of the aperture model's.
if(bw_e LESS 20 OR bw_e GREATER 40 OR bw_ap LESS 20 OR bw_ap GREATER 40)
  fail("E-plane beamwidth ${bw_e}, aperture model ${bw_ap}")
endif()
file(READ ${OUT}/cut.csv cut)
if(NOT cut MATCHES "^frequency_ghz,aperture_radius_in,slant_radius_in,angle_deg,level_e_fullwave_db")
  fail("cut CSV: ${cut}")
endif()
file(READ ${OUT}/plot.svg svg)
if(NOT svg MATCHES "<svg" OR NOT svg MATCHES "aperture model")
  fail("plot")
endif()
execute_process(COMMAND ${PROGRAM} --freq 10 --aperture 1.18 --slant 3.54 --resolution 16
                OUTPUT_VARIABLE table RESULT_VARIABLE status ERROR_QUIET)
foreach(row "E-plane beamwidth 3 dB" "H-plane beamwidth 10 dB" "E phase centre" "Directivity" "[|]S11[|]" "VSWR"
            "Cross-polar peak" "Energy balance")
  if(NOT table MATCHES "${row}")
    fail("no row ${row} in\n${table}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
