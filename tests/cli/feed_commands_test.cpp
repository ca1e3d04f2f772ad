// `dresk feed` and `dresk match`: the worked example through the cable
// list, the output forms, and a one-line refusal with status 2 for every
// bad input.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/feed_inputs.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

// The cable list lies beside the test program in the build tree, as beside
// the installed program.
const Args kRg213 = {"--cable", "Satec RG-213 (MIL-C-17F)"};

Args With(Args a, const Args& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The worked example's hand values (tests/feedline/hand_values.py).
TEST(FeedCommand, WorkedExampleThroughTheCableList) {
  const Ran o = RunDresk(With({"feed"}, With(kRg213, {"--length", "30", "--f", "145", "--load",
                                                           "75+40j", "--power", "100", "--json"})));
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_NEAR(j["z_in"][0].get<double>(), 61.170583, 2e-5);
  EXPECT_NEAR(j["z_in"][1].get<double>(), 20.727799, 2e-5);
  EXPECT_NEAR(j["gamma_in"][0].get<double>(), 0.20821421, 1e-7);
  EXPECT_NEAR(j["gamma_in"][1].get<double>(), 51.117428, 1e-4);
  EXPECT_NEAR(j["swr_in"].get<double>(), 1.525936, 1e-6);
  EXPECT_NEAR(j["loss_total_db"].get<double>(), 2.778946, 1e-6);
  EXPECT_NEAR(j["power_load_w"].get<double>(), 52.735778, 1e-5);
  EXPECT_NEAR(j["v_peak_v"].get<double>(), 123.09954, 1e-4);
  // 98.425 ft is 30.0000 m; 7914.5663° at 145 MHz is 30 m too.
  const Ran feet = RunDresk(With({"feed"}, With(kRg213, {"--length", "98.425197ft", "--f", "145",
                                                              "--load", "75+40j", "--json"})));
  EXPECT_NEAR(nlohmann::json::parse(feet.out)["loss_total_db"].get<double>(), 2.778946, 1e-6);
  const Ran degrees = RunDresk(With({"feed"}, With(kRg213, {"--length", "7914.5663deg", "--f", "145",
                                                                 "--load", "75+40j", "--json"})));
  EXPECT_NEAR(nlohmann::json::parse(degrees.out)["loss_total_db"].get<double>(), 2.778946, 1e-6);
}

// An open at the end: infinite figures are null, never NaN or infinity.
TEST(FeedCommand, InfiniteFiguresAreNull) {
  const Ran o = RunDresk({"feed", "--z0", "50", "--vf", "1", "--length", "10", "--f", "7", "--load",
                              "open", "--power", "5", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_TRUE(j["swr_in"].is_null());
  EXPECT_TRUE(j["loss_total_db"].is_null());
  EXPECT_EQ(o.out.find("nan"), std::string::npos);
  EXPECT_EQ(o.out.find("inf"), std::string::npos);
  const Ran table = RunDresk({"feed", "--z0", "50", "--vf", "1", "--length", "10", "--f", "7", "--load",
                                  "open", "--power", "5"});
  EXPECT_NE(table.out.find("infinite"), std::string::npos);
  EXPECT_EQ(table.out.find("nan"), std::string::npos);
}

TEST(FeedCommand, SweepAsCsvAndJson) {
  const Args sweep = With({"feed"}, With(kRg213, {"--length", "30", "--sweep", "140:150:11", "--load", "75+40j",
                                                   "--power", "100"}));
  const Ran csv = RunDresk(With(sweep, {"--csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string header, line;
  std::getline(lines, header);
  EXPECT_EQ(header.rfind("f_hz,z_in_re,z_in_im,", 0), 0u);
  EXPECT_NE(header.find(",v_peak_v,i_peak_a"), std::string::npos);
  int rows = 0;
  while (std::getline(lines, line)) ++rows;
  EXPECT_EQ(rows, 11);
  const Ran json = RunDresk(With(sweep, {"--json"}));
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j.size(), 11u);
  EXPECT_EQ(j[5]["f_hz"].get<double>(), 145e6);
  EXPECT_NEAR(j[5]["loss_total_db"].get<double>(), 2.778946, 1e-6);
}

// A measured one-port: at its own frequencies, or interpolated at --f.
TEST(FeedCommand, MeasuredLoadFromAFile) {
  const std::string path = testing::TempDir() + "/feed_command_load.s1p";
  {
    std::ofstream f(path);
    f << "! antenna\n# MHz Z RI R 50\n144 1.5 0.8\n145 1.5 0.8\n146 1.5 0.8\n";  // 75 + j40 Ω
  }
  const Ran all = RunDresk(With({"feed"}, With(kRg213, {"--length", "30", "--load-file", path, "--json"})));
  ASSERT_EQ(all.status, 0) << all.err;
  const auto j = nlohmann::json::parse(all.out);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_NEAR(j[1]["loss_total_db"].get<double>(), 2.778946, 1e-6);
  const Ran one = RunDresk(With({"feed"}, With(kRg213, {"--length", "30", "--load-file", path, "--f", "145.5",
                                                             "--json"})));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_NEAR(nlohmann::json::parse(one.out)["swr_load"].get<double>(), 2.122103, 1e-6);
  const Ran outside = RunDresk(With({"feed"}, With(kRg213, {"--length", "30", "--load-file", path, "--f",
                                                                 "150"})));
  EXPECT_EQ(outside.status, 2);
  std::remove(path.c_str());
}

TEST(FeedCommand, BadInputIsOneLineAndStatusTwo) {
  const std::string bad = testing::TempDir() + "/feed_command_bad.s1p";
  {
    std::ofstream f(bad);
    f << "# MHz S RI R 50\n1 0.1 0\n2 nan 0\n";
  }
  const Args base = {"feed", "--z0", "50", "--vf", "0.66", "--length", "10", "--f", "14"};
  const std::vector<std::pair<Args, std::string>> cases = {
      {With(base, {}), "--load is missing"},
      {With(base, {"--load", "75+40"}), "--load: '75+40'"},
      {With(base, {"--load", "-5+3j"}), "--load"},
      {With(base, {"--load", "abc"}), "--load"},
      {With(base, {"--load", "50", "--load-file", bad}), "not both"},
      {With(base, {"--load-file", bad}), "line 3: \"nan\" is not a finite number"},
      {With(base, {"--load-file", bad + ".missing"}), "cannot open"},
      {With(base, {"--load", "50", "--json", "--csv"}), "not both"},
      {With(base, {"--load", "50", "--sweep", "1:2:3"}), "not both"},
      {With(base, {"--load", "50", "--power", "-3"}), "--power must be greater than zero"},
      {With(base, {"--load", "50", "--loss", "6.8@100,5@50"}), "--loss"},
      {With(base, {"--load", "50", "--loss", "6.8"}), "--loss: '6.8' is not DB_PER_100M@MHZ"},
      {{"feed", "--z0", "50", "--vf", "1.5", "--length", "1", "--f", "1", "--load", "50"}, "--vf must be at most 1"},
      {{"feed", "--z0", "0", "--vf", "0.5", "--length", "1", "--f", "1", "--load", "50"}, "--z0"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "0", "--f", "1", "--load", "50"}, "--length"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "3furlong", "--f", "1", "--load", "50"}, "--length"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "1", "--f", "-1", "--load", "50"}, "--f"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "1", "--sweep", "5:1:10", "--load", "50"}, "--sweep"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "1", "--sweep", "1:5:1", "--load", "50"}, "--sweep"},
      {{"feed", "--z0", "50", "--vf", "0.5", "--length", "1", "--sweep", "1:5", "--load", "50"}, "--sweep"},
      {{"feed", "--cable", "No Such Cable", "--length", "1", "--f", "1", "--load", "50"}, "--cable"},
      {{"feed", "--cable", "Satec RG-213 (MIL-C-17F)", "--z0", "50", "--length", "1", "--f", "1", "--load", "50"},
       "--cable gives the line"},
      {{"feed", "--length", "1", "--f", "1", "--load", "50"}, "--cable or --z0 is missing"},
      {{"match", "--z0", "50", "--load", "50", "--f", "14", "--method", "shunt-open"}, "already matched"},
      {{"match", "--z0", "50", "--load", "0+30j", "--f", "14", "--method", "l-network"}, "without resistance"},
      {{"match", "--z0", "50", "--load", "20+30j", "--f", "14", "--method", "double-stub"}, "--method"},
      {{"match", "--z0", "50", "--load", "20+30j", "--f", "14"}, "--method is missing"},
      {{"match", "--z0", "50", "--load", "20+30j", "--method", "quarter-wave"}, "--f is missing"},
  };
  for (const auto& [args, expected] : cases) {
    const Ran o = RunDresk(args);
    SCOPED_TRACE(args[0] + " ... " + args.back());
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find(expected), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;  // one line
  }
  std::remove(bad.c_str());
}

// Pozar's example 5.2 (60 − j80 Ω on 50 Ω at 2 GHz, open shunt stub):
// d = 0.1104 λ and 0.2594 λ, stubs 0.3450 λ and 0.1550 λ.
TEST(MatchCommand, ShuntStubOfPozarsExample) {
  const Ran o = RunDresk({"match", "--z0", "50", "--load", "60-80j", "--f", "2GHz", "--method", "shunt-open",
                              "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  ASSERT_EQ(j.size(), 2u);
  const double lambda = 299792458.0 / 2e9;
  EXPECT_NEAR(j[0]["distance_m"].get<double>() / lambda, 0.1104232, 1e-6);
  EXPECT_NEAR(j[0]["stub_m"].get<double>() / lambda, 0.3449746, 1e-6);
  EXPECT_NEAR(j[1]["distance_deg"].get<double>(), 0.2594445 * 360, 1e-4);
  EXPECT_TRUE(j[0]["band_swr_2_hz"][0].is_number());
}

// Example 5.1's L-network in SI units: 0.92 pF and 38.8 nH, 46.1 nH and 2.61 pF.
TEST(MatchCommand, LNetworkOfPozarsExample) {
  const Ran o = RunDresk({"match", "--z0", "100", "--load", "200-100j", "--f", "500", "--method", "l-network",
                              "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["shunt"]["kind"], "capacitor");
  EXPECT_NEAR(j[0]["shunt"]["value"].get<double>(), 0.92e-12, 0.005e-12);
  EXPECT_EQ(j[1]["shunt"]["kind"], "inductor");
  EXPECT_NEAR(j[1]["shunt"]["value"].get<double>(), 46.1e-9, 0.05e-9);
  const Ran table = RunDresk({"match", "--z0", "100", "--load", "200-100j", "--f", "500", "--method",
                                  "l-network"});
  EXPECT_NE(table.out.find("pF"), std::string::npos);
  EXPECT_NE(table.out.find("Solution 2"), std::string::npos);
}

TEST(FeedInputs, ImpedanceForms) {
  const std::vector<std::pair<std::string, std::complex<double>>> good = {
      {"50", {50, 0}},       {"75+40j", {75, 40}}, {"75-40j", {75, -40}}, {"12.5-j3", {12.5, -3}},
      {"j40", {0, 40}},      {"-j40", {0, -40}},   {"1e3+2.2e2j", {1000, 220}}, {"1e-3", {0.001, 0}},
      {"75 + 40j", {75, 40}}, {"0", {0, 0}}};
  for (const auto& [text, z] : good) {
    std::complex<double> v;
    EXPECT_TRUE(ParseImpedance(text, &v)) << text;
    EXPECT_EQ(v, z) << text;
  }
  for (const char* text : {"", "abc", "75+40", "-5", "-5+3j", "75+40jj", "75+j", "inf", "nan+1j", "1,5", "j"}) {
    std::complex<double> v;
    EXPECT_FALSE(ParseImpedance(text, &v)) << text;
  }
}

}  // namespace
}  // namespace dresk::cli
