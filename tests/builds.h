// A test suite run once for each build of the program: `TEST_P` bodies call
// run_input and ask single() for what differs between the builds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/run.h"

namespace qeldor::session {

class BuildTest : public testing::TestWithParam<Build> {
 protected:
  Outcome run_input(const std::string& input, std::vector<std::string> args = {}) {
    return run(GetParam(), Session{input, std::move(args), {}, Output::captured});
  }
  Outcome run_session(const Session& session) { return run(GetParam(), session); }
  bool single() const { return GetParam().single; }
};

inline std::string build_name(const testing::TestParamInfo<Build>& info) {
  return info.param.name;
}

}  // namespace qeldor::session

#define QELDOR_FOR_BOTH_BUILDS(suite)                                              \
  INSTANTIATE_TEST_SUITE_P(                                                        \
      Builds, suite,                                                               \
      testing::Values(qeldor::session::reference_build(),                          \
                      qeldor::session::single_build()),                            \
      qeldor::session::build_name)
