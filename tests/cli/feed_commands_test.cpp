// `dresk feed` and `dresk match`: the worked example through the cable
// list, the output forms, and a one-line refusal with status 2 for every
// bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

#include <sys/stat.h>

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

// 1e30 m of lossless line: the phase at the input is beyond double
// precision. The impedance there is said to be undefined (not infinite),
// Γ_in keeps its magnitude without an angle, and no form prints a number
// that is not one.
TEST(FeedCommand, LineTooLongForItsPhase) {
  const Args base = {"feed", "--z0", "50", "--vf", "0.66", "--length", "1e30", "--f", "145", "--load", "75+40j",
                     "--power", "100"};
  const Ran table = RunDresk(base);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(Cell(table.out, "Z at the input").rfind("undefined: the line is 2.64e+32° long", 0), 0u) << table.out;
  EXPECT_EQ(Cell(table.out, "Γ at the input"), "0.35941 ∠ undefined");
  EXPECT_EQ(Cell(table.out, "SWR at the input"), "2.1221");
  const Ran json = RunDresk(With(base, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_TRUE(j["z_in"].is_null());
  EXPECT_NEAR(j["gamma_in"][0].get<double>(), 0.359406057, 1e-9);
  EXPECT_TRUE(j["gamma_in"][1].is_null());
  const Ran csv = RunDresk(With(base, {"--csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\n145000000,,,0.3594060574,40.24994517,0.3594060574,,2.122102578,2.122102578,"),
            std::string::npos)
      << csv.out;
  const Ran range = RunDresk({"feed", "--z0", "50", "--vf", "0.66", "--length", "1e30", "--f", "145", "--swr", "2",
                              "--ref", "75"});
  ASSERT_EQ(range.status, 0) << range.err;
  EXPECT_EQ(Cell(range.out, "R at the input").rfind("undefined", 0), 0u) << range.out;
  // β·l past the largest double: no degrees to name, and no NaN.
  const Ran overflow = RunDresk({"feed", "--z0", "50", "--vf", "0.66", "--length", "1e308", "--f", "1e20",
                                 "--load", "75+40j", "--power", "100"});
  ASSERT_EQ(overflow.status, 0) << overflow.err;
  EXPECT_EQ(Cell(overflow.out, "Z at the input"),
            "undefined: the line is too long electrically for double precision to hold its phase");
  EXPECT_EQ(Cell(overflow.out, "Γ at the input"), "0.35941 ∠ undefined");
  // A lossy line of 1e308 m loses infinitely many dB: said in words.
  const Ran endless = RunDresk({"feed", "--z0", "50", "--vf", "0.66", "--loss", "5@1", "--length", "1e308", "--f",
                                "1e20", "--swr", "5", "--ref", "20", "--power", "100"});
  ASSERT_EQ(endless.status, 0) << endless.err;
  EXPECT_EQ(Cell(endless.out, "Matched loss"), "infinite");
  for (const Ran* o : {&table, &json, &csv, &range, &overflow, &endless}) {
    // "inf" only as the word "infinite".
    for (std::size_t at = o->out.find("inf"); at != std::string::npos; at = o->out.find("inf", at + 1)) {
      EXPECT_EQ(o->out.compare(at, 8, "infinite"), 0) << o->out;
    }
    EXPECT_EQ(o->out.find("nan"), std::string::npos) << o->out;
  }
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

// The forms of --load and --gamma through a lossless line: a half wave
// gives back the load itself, a quarter wave inverts it (Zin = Z0²/ZL).
// Γ = |Γ|∠θ against R is R·(1 − |Γ|² + j·2|Γ|·sin θ)/(1 − 2|Γ|·cos θ + |Γ|²).
TEST(FeedCommand, LoadFormsThroughLosslessLines) {
  const double d = 3.14159265358979323846 / 180;
  auto gammaZ = [](double m, double theta, double r) {
    const double den = 1 - 2 * m * std::cos(theta) + m * m;
    return std::complex<double>(r * (1 - m * m) / den, r * 2 * m * std::sin(theta) / den);
  };
  struct Case {
    Args load;
    const char* length;
    std::complex<double> expected;
  };
  const Case cases[] = {
      {{"--load", "85@28"}, "180deg", std::polar(85.0, 28 * d)},
      {{"--load", "85@-90"}, "180deg", {0, -85}},
      {{"--load", "120@0"}, "90deg", {2500.0 / 120, 0}},
      {{"--gamma", "0.3@45"}, "180deg", gammaZ(0.3, 45 * d, 50)},
      {{"--gamma", "0.6@-120", "--ref", "75"}, "180deg", gammaZ(0.6, -120 * d, 75)},
      {{"--gamma", "0@77"}, "90deg", {50, 0}},
      {{"--gamma", "1@180"}, "90deg", {std::numeric_limits<double>::infinity(), 0}},  // a short: open
      {{"--load", "short"}, "180deg", {0, 0}},
      {{"--load", "open"}, "90deg", {0, 0}},
      {{"--load", "short"}, "90deg", {std::numeric_limits<double>::infinity(), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load[1] + std::string(" over ") + c.length);
    const Ran o = RunDresk(With({"feed", "--z0", "50", "--vf", "1", "--f", "100", "--length", c.length, "--json"},
                                c.load));
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    if (std::isinf(c.expected.real())) {
      EXPECT_TRUE(j["z_in"].is_null()) << o.out;
      continue;
    }
    ASSERT_TRUE(j["z_in"].is_array()) << o.out;
    EXPECT_NEAR(j["z_in"][0].get<double>(), c.expected.real(), 1e-9 * (1 + std::abs(c.expected)));
    EXPECT_NEAR(j["z_in"][1].get<double>(), c.expected.imag(), 1e-9 * (1 + std::abs(c.expected)));
  }
}

// SWR with the phase unknown. Lossless, against the line's own Z0: the SWR
// is the load's at both ends and |Zin| runs from Z0/S to Z0·S; nothing is
// lost. Against 75 Ω on a 50 Ω line, SWR 2 is 37.5 ... 150 Ω: |Γ| from 1/7
// to 1/2 against 50 Ω, SWR 4/3 to 3. With loss (10 dB/100 m over 10 m:
// e^(2αl) = 10^0.1) |Γin| = |ΓL|·10^(−0.1) and the total loss is
// 10·log10((a² − |ΓL|²)/(a·(1 − |ΓL|²))), a = 10^0.1.
TEST(FeedCommand, SwrWithThePhaseUnknown) {
  auto swrOf = [](double m) { return (1 + m) / (1 - m); };
  auto pair = [](const nlohmann::json& v) { return std::make_pair(v[0].get<double>(), v[1].get<double>()); };
  const Args lossless = {"feed", "--z0", "50", "--vf", "1", "--f", "14", "--length", "7.3", "--power", "100",
                         "--json"};
  {
    const Ran o = RunDresk(With(lossless, {"--swr", "2.5"}));
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    for (const char* key : {"swr_load", "swr_in"}) {
      EXPECT_NEAR(pair(j[key]).first, 2.5, 1e-9) << key;
      EXPECT_NEAR(pair(j[key]).second, 2.5, 1e-9) << key;
    }
    EXPECT_NEAR(pair(j["z_in_magnitude"]).first, 20, 1e-6);
    EXPECT_NEAR(pair(j["z_in_magnitude"]).second, 125, 1e-5);
    EXPECT_NEAR(pair(j["loss_total_db"]).second, 0, 1e-12);
    EXPECT_NEAR(pair(j["power_load_w"]).first, 100, 1e-9);
    EXPECT_EQ(j["loss_matched_db"].get<double>(), 0);
  }
  {
    const Ran o = RunDresk(With(lossless, {"--swr", "2", "--ref", "75"}));
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_NEAR(pair(j["swr_load"]).first, 4.0 / 3, 1e-6);
    EXPECT_NEAR(pair(j["swr_in"]).second, 3, 1e-6);
  }
  {
    const Ran o = RunDresk({"feed", "--z0", "50", "--vf", "0.66", "--loss", "10@100", "--f", "100", "--length",
                            "10", "--swr", "3", "--ref", "75", "--power", "100", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    const double a = std::pow(10, 0.1);
    // SWR 3 against 75 Ω: 25 ... 225 Ω, |Γ| against 50 Ω from 1/3 to 7/11.
    const double low = 1.0 / 3, high = 7.0 / 11;
    auto total = [a](double m) { return 10 * std::log10((a * a - m * m) / (a * (1 - m * m))); };
    EXPECT_NEAR(j["loss_matched_db"].get<double>(), 1, 1e-9);
    EXPECT_NEAR(pair(j["swr_load"]).first, swrOf(low), 1e-6);
    EXPECT_NEAR(pair(j["swr_load"]).second, swrOf(high), 1e-6);
    EXPECT_NEAR(pair(j["swr_in"]).first, swrOf(low / a), 1e-6);
    EXPECT_NEAR(pair(j["swr_in"]).second, swrOf(high / a), 1e-6);
    EXPECT_NEAR(pair(j["loss_total_db"]).first, total(low), 1e-7);
    EXPECT_NEAR(pair(j["loss_total_db"]).second, total(high), 1e-7);
    EXPECT_NEAR(pair(j["power_load_w"]).first, 100 / std::pow(10, total(high) / 10), 1e-5);
    EXPECT_NEAR(pair(j["power_load_w"]).second, 100 / std::pow(10, total(low) / 10), 1e-5);
  }
  // The table and the CSV say the same; a sweep gives one row per frequency.
  const Ran table = RunDresk({"feed", "--z0", "50", "--vf", "1", "--f", "14", "--length", "7.3", "--swr", "2.5"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(Cell(table.out, "SWR at the input"), "2.5 to 2.5");
  EXPECT_EQ(Cell(table.out, "|Z| at the input"), "20 to 125 Ω");
  const Ran csv = RunDresk({"feed", "--z0", "50", "--vf", "1", "--sweep", "10:20:3", "--length", "7.3", "--swr",
                            "2.5", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.rfind("f_hz,loss_matched_db,swr_load_min,swr_load_max,swr_in_min,", 0), 0u) << csv.out;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 4);
  EXPECT_EQ(csv.out.find("nan"), std::string::npos);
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
      {With(base, {"--load", "85@95"}), "--load: the load's angle must lie between -90 and 90"},
      {With(base, {"--load", "-85@10"}), "--load: the load's |Z| must be zero or more"},
      {With(base, {"--load", "85@"}), "--load: '85@' is not |Z|@ANGLE"},
      {With(base, {"--load", "85@1@2"}), "--load"},
      {With(base, {"--load", "nan@1"}), "--load"},
      {With(base, {"--gamma", "1.2@0"}), "--gamma: the reflection coefficient's magnitude"},
      {With(base, {"--gamma", "0.3"}), "--gamma: '0.3' is not MAGNITUDE@ANGLE"},
      {With(base, {"--gamma", "0.3@1e999"}), "--gamma"},
      {With(base, {"--gamma", "0.3@45", "--ref", "0"}), "--ref"},
      {With(base, {"--load", "50", "--ref", "75"}), "--ref goes with --gamma or --swr"},
      {With(base, {"--swr", "0.5"}), "--swr must lie between 1 and 1e6"},
      {With(base, {"--swr", "1e300"}), "--swr must lie between 1 and 1e6"},
      {With(base, {"--swr", "abc"}), "--swr"},
      {With(base, {"--swr", "2", "--load", "50"}), "give --load or --swr, not both"},
      {With(base, {"--gamma", "0.1@0", "--swr", "2"}), "not both"},
      {With(base, {"--load", "50", "--load-file", bad}), "not both"},
      {With(base, {"--load-file", bad}), "line 3: \"nan\" is not a finite number"},
      {With(base, {"--load-file", bad + ".missing"}), ".missing': there is no such file"},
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

// Every form of the load that `dresk feed` takes names the same load to
// `dresk match`: Pozar's 60 − j80 Ω at 2 GHz as R + jX, as |Z|∠θ, as Γ
// against the line's 50 Ω and against 75 Ω, and as a measured one-port in
// two formats. The forms below are worked by hand from 60 − j80 Ω
// (|Z| = 100, θ = atan2(−80, 60); Γ = (Z − R)/(Z + R)), printed to 17
// digits, so each solution must agree with the R + jX one to within the
// solver's own tolerance: 1e-9 of a wavelength, 1e-9 relative for parts.
TEST(MatchCommand, EveryLoadFormMatchesAlike) {
  const std::complex<double> z(60, -80);
  auto polarText = [](std::complex<double> v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g@%.17g", std::abs(v), std::arg(v) * 180 / 3.14159265358979323846);
    return std::string(buffer);
  };
  const std::string normalised = testing::TempDir() + "/match_load_ri.s1p";
  const std::string magnitudeAngle = testing::TempDir() + "/match_load_ma.s1p";
  {
    std::ofstream f(normalised);
    f << "! 60 - j80 ohm, normalised to 50 ohm\n# GHz Z RI R 50\n1.9 1.2 -1.6\n2 1.2 -1.6\n2.1 1.2 -1.6\n";
    const std::complex<double> g = (z - 75.0) / (z + 75.0);
    char line[128];
    std::snprintf(line, sizeof line, "2000 %.17g %.17g\n", std::abs(g), std::arg(g) * 180 / 3.14159265358979323846);
    std::ofstream m(magnitudeAngle);
    m << "# MHz S MA R 75\n" << line;
  }
  const std::vector<std::pair<std::string, Args>> forms = {
      {"|Z|@angle", {"--load", polarText(z)}},
      {"gamma against 50", {"--gamma", polarText((z - 50.0) / (z + 50.0))}},
      {"gamma against 75", {"--gamma", polarText((z - 75.0) / (z + 75.0)), "--ref", "75"}},
      {"file, Z RI", {"--load-file", normalised}},
      {"file, S MA against 75", {"--load-file", magnitudeAngle}},
  };
  const double lambda = 299792458.0 / 2e9;
  for (const char* method : {"shunt-open", "series-short", "quarter-wave", "l-network"}) {
    const Args base = {"match", "--z0", "50", "--f", "2GHz", "--method", method, "--json"};
    const Ran reference = RunDresk(With(base, {"--load", "60-80j"}));
    ASSERT_EQ(reference.status, 0) << reference.err;
    const auto expected = nlohmann::json::parse(reference.out);
    ASSERT_GE(expected.size(), 1u);
    for (const auto& [name, load] : forms) {
      SCOPED_TRACE(std::string(method) + ", " + name);
      const Ran o = RunDresk(With(base, load));
      ASSERT_EQ(o.status, 0) << o.err;
      const auto j = nlohmann::json::parse(o.out);
      ASSERT_EQ(j.size(), expected.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        for (const char* key : {"distance_m", "stub_m", "section_m"}) {
          if (expected[i].contains(key)) {
            EXPECT_NEAR(j[i][key].get<double>(), expected[i][key].get<double>(), 1e-9 * lambda);
          }
        }
        if (expected[i].contains("section_z0_ohm")) {
          EXPECT_NEAR(j[i]["section_z0_ohm"].get<double>(), expected[i]["section_z0_ohm"].get<double>(), 1e-9 * 50);
        }
        for (const char* part : {"shunt", "series"}) {
          if (!expected[i].contains(part) || expected[i][part]["value"].is_null()) continue;
          EXPECT_EQ(j[i][part]["kind"], expected[i][part]["kind"]);
          const double v = expected[i][part]["value"].get<double>();
          EXPECT_NEAR(j[i][part]["value"].get<double>(), v, 1e-9 * std::abs(v));
        }
      }
    }
  }
  // Loads that cannot be matched, and a file without a point at --f.
  const Args base = {"match", "--z0", "50", "--f", "2GHz", "--method", "shunt-open"};
  const std::vector<std::pair<Args, std::string>> refused = {
      {With(base, {"--swr", "2"}), "--swr leaves the load's phase unknown"},
      {With(base, {"--swr", "2", "--ref", "75"}), "--swr leaves the load's phase unknown"},
      {With(base, {"--load", "short"}), "without resistance"},
      {With(base, {"--load", "open"}), "without resistance"},
      {With(base, {"--gamma", "1@30"}), "without resistance"},
      {With(base, {"--gamma", "0.5"}), "--gamma: '0.5' is not MAGNITUDE@ANGLE"},
      {With(base, {"--load", "85@95"}), "--load: the load's angle must lie between -90 and 90"},
      {With(base, {"--load", "50", "--ref", "75"}), "--ref goes with --gamma or --swr"},
      {With(base, {"--load", "50", "--gamma", "0.1@3"}), "give --load or --gamma, not both"},
      {{"match", "--z0", "50", "--f", "2.05GHz", "--method", "shunt-open", "--load-file", normalised},
       "the file has no point at 2050 MHz"},
      {{"match", "--z0", "50", "--f", "3GHz", "--method", "shunt-open", "--load-file", normalised},
       "the nearest: 2100 MHz"},
      {With(base, {"--load-file", normalised + ".missing"}), "there is no such file"},
  };
  for (const auto& [args, message] : refused) {
    SCOPED_TRACE(args.back());
    const Ran o = RunDresk(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
  std::remove(normalised.c_str());
  std::remove(magnitudeAngle.c_str());
}

// What is not a measurement file is refused at once with what it is, and
// the path comes back in the message escaped and kept short: no escape
// sequence or line break reaches the terminal, no 120 kB line, no
// character cut in two.
TEST(FeedCommand, LoadFileKindsAndHostilePaths) {
  const std::string dir = testing::TempDir() + "/dresk_kinds";
  mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/fifo.s1p", folder = dir + "/folder.s1p", empty = dir + "/empty.s1p";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  mkdir(folder.c_str(), 0700);
  { std::ofstream out(empty); }
  std::string longPath = dir + "/";
  for (int i = 0; i < 40000; ++i) longPath += "\xc3\xa9";  // é
  longPath += "/x.s1p";
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"fifo", fifo, "fifo.s1p': this is not a regular file"},
      {"folder", folder, "folder.s1p': this is a folder, not a file"},
      {"empty", empty, "empty.s1p': the file is empty"},
      {"escape sequence", dir + "/\x1b]0;owned\x07\x1b[2J\n\xc2\x9b" "1m.s1p", "/?]0;owned??[2J??1m.s1p': there is no such file"},
      {"long path of two-byte characters", longPath, "\xc3\xa9\xc3\xa9/x.s1p': "},
  };
  const std::vector<Args> commands = {{"feed", "--z0", "50", "--vf", "0.66", "--length", "10", "--f", "100"},
                                      {"match", "--z0", "50", "--f", "100", "--method", "l-network"}};
  for (const auto& [name, path, says] : cases) {
    for (const Args& command : commands) {
      SCOPED_TRACE(name + " " + command.front());
      const Ran o = RunDresk(With(command, {"--load-file", path}));
      EXPECT_EQ(o.status, 2);
      EXPECT_NE(o.err.find(says), std::string::npos) << o.err;
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1);
      EXPECT_EQ(o.err.find('\x1b'), std::string::npos);
      EXPECT_LT(o.err.size(), 300u);
    }
  }
  std::remove(fifo.c_str());
}

// A measured point with |S11| > 1 is an active load: marked in every form
// (the table's Load row and "undefined", JSON's active_load and null, empty
// CSV cells), said once on standard error, and refused by match; the
// passive points beside it are as before.
TEST(FeedCommand, ActiveMeasuredPointsAreMarked) {
  const std::string path = testing::TempDir() + "/dresk_active.s1p";
  {
    std::ofstream out(path);
    out << "# MHz S MA R 50\n99 0.5 10\n100 1.0005 -120\n101 0.5 20\n";
  }
  const Args feed = {"feed", "--z0", "50", "--vf", "0.66", "--length", "10", "--power", "100", "--load-file", path};
  const Ran json = RunDresk(With(feed, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = Json(json);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_FALSE(j[0].contains("active_load"));
  EXPECT_TRUE(j[0]["swr_in"].is_number());
  EXPECT_TRUE(j[1]["active_load"].get<bool>());
  for (const char* key : {"swr_load", "swr_in", "return_loss_in_db", "loss_total_db", "power_load_w",
                          "power_lost_w", "v_peak_v", "i_peak_a"}) {
    EXPECT_TRUE(j[1][key].is_null()) << key;
  }
  EXPECT_NEAR(j[1]["gamma_load"][0].get<double>(), 1.0005, 1e-12);
  EXPECT_TRUE(j[1]["z_in"][0].get<double>() < 0);
  EXPECT_NE(json.err.find("active (|S11| > 1, a negative resistance) at 1 of 3 points"), std::string::npos) << json.err;
  const Ran table = RunDresk(With(feed, {"--f", "100"}));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(Cell(table.out, "Load").rfind("active", 0), 0u) << table.out;
  for (const char* row : {"SWR at the load", "SWR at the input", "Return loss at the input", "Total loss",
                          "Power at the load", "Power lost in the line", "Peak voltage on the line"}) {
    EXPECT_EQ(Cell(table.out, row), "undefined: the load is active") << row;
  }
  const Ran csv = RunDresk(With(feed, {"--csv"}));
  ASSERT_EQ(csv.status, 0);
  std::istringstream rows(csv.out);
  std::string header, first, second;
  std::getline(rows, header);
  std::getline(rows, first);
  std::getline(rows, second);
  EXPECT_EQ(second.substr(second.find(",0,")), ",0,,,,,");  // matched loss 0, then the empty cells
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), std::count(second.begin(), second.end(), ','));
  const Ran match = RunDresk({"match", "--z0", "50", "--f", "100", "--method", "shunt-open", "--load-file", path});
  EXPECT_EQ(match.status, 2);
  EXPECT_NE(match.err.find("the load is active"), std::string::npos) << match.err;
  std::remove(path.c_str());
}

// Inputs at the edge of the range of numbers give figures or a plain
// "undefined", never NaN, "inf", "-0" or a finite value called unbounded;
// JSON gives null for what is infinite instead of refusing the whole
// result; a lossless line loses 0 dB; angles take "−".
TEST(FeedCommand, EdgeInputsNeverPrintNanOrLie) {
  const std::string huge = testing::TempDir() + "/dresk_huge.s1p";
  {
    std::ofstream out(huge);
    out << "# GHz S RI R 50\n1e300 0.1 0\n";
  }
  const Args line = {"--z0", "50", "--vf", "0.66", "--length", "10"};
  struct Case {
    const char* name;
    Args args;
    int status;
    std::vector<std::pair<std::string, std::string>> rows;  // label, value (empty: only checked for NaN)
  };
  const std::vector<Case> cases = {
      {"angle 1e308", With({"feed", "--f", "100", "--gamma", "0.3@1e308"}, line), 0,
       {{"Γ at the load", "0.3 ∠ −64°"}, {"Z at the input", ""}}},
      {"match at angle 1e308", {"match", "--z0", "50", "--f", "100", "--gamma", "0.3@1e308", "--method", "l-network"}, 0,
       {{"Shunt", ""}, {"Series", ""}}},
      {"power near the largest double", With({"feed", "--f", "100", "--load", "75+40j", "--power", "1e308"}, line), 0,
       {{"Peak voltage on the line", "1.4567e+155 V"}, {"Peak current on the line", "2.9135e+153 A"}}},
      {"lossless mismatch", {"feed", "--z0", "50", "--vf", "0.66", "--length", "3.3", "--f", "145", "--load", "75+40j", "--power", "100"}, 0,
       {{"Total loss", "0 dB"}, {"Power lost in the line", "0 W"}}},
      {"matched load", With({"feed", "--f", "100", "--load", "50"}, line), 0,
       {{"Γ at the load", "0 ∠ 0°"}, {"Γ at the input", "0 ∠ 0°"}, {"Z at the input", "50 + j0 Ω"}}},
      {"short", With({"feed", "--f", "100", "--load", "short"}, line), 0, {{"Γ at the load", "1 ∠ 180°"}}},
      {"frequency beyond the range", With({"feed", "--load-file", huge}, line), 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ran o = RunDresk(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    for (const char* bad : {"nan", " inf ", " -inf", " -0 ", "-0°", "∠ -"}) EXPECT_EQ(o.out.find(bad), std::string::npos) << bad << "\n" << o.out;
    for (const auto& [label, value] : c.rows) {
      EXPECT_FALSE(Cell(o.out, label).empty()) << label << "\n" << o.out;
      if (!value.empty()) {
        EXPECT_EQ(Cell(o.out, label), value) << label;
      }
    }
  }
  // The README's null for an infinite figure: a loss table whose
  // extrapolation overflows gives a null matched loss, not a refusal.
  const Ran json = RunDresk(With({"feed", "--f", "100", "--load", "75+40j", "--loss", "1@1,1000@1.0000001", "--json", "--power", "1"}, line));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto j = Json(json);
  EXPECT_TRUE(j["loss_matched_db"].is_null());
  EXPECT_TRUE(j["loss_total_db"].is_null());
  EXPECT_NEAR(j["v_peak_v"].get<double>(), 10, 1e-9);
  const Ran swr = RunDresk(With({"feed", "--f", "100", "--swr", "2", "--loss", "1@1,1000@1.0000001", "--json"}, line));
  ASSERT_EQ(swr.status, 0) << swr.err;
  EXPECT_TRUE(Json(swr)["loss_matched_db"].is_null());
  const Ran matched = RunDresk(With({"feed", "--f", "100", "--load", "50", "--json"}, line));
  EXPECT_EQ(matched.out.find("-0.0"), std::string::npos) << matched.out;
  std::remove(huge.c_str());
}

// A file at its own frequencies is written point by point as it is read:
// the JSON array is byte for byte what nlohmann's dump(2) makes of it, the
// CSV has a row and the table a block per point, the same figures in each.
TEST(FeedCommand, StreamedFileOutputKeepsItsForms) {
  const std::string path = testing::TempDir() + "/dresk_stream.s1p";
  {
    std::ofstream out(path);
    out << "# MHz S MA R 50\n";
    for (int i = 0; i < 2000; ++i) out << 100 + i * 0.01 << ' ' << 0.2 + i * 1e-4 << ' ' << -179 + i * 0.17 << '\n';
  }
  const Args feed = {"feed", "--z0", "50", "--vf", "0.66", "--length", "90deg", "--power", "10", "--load-file", path};
  const Ran json = RunDresk(With(feed, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::ordered_json::parse(json.out);
  EXPECT_EQ(parsed.dump(2) + "\n", json.out);
  ASSERT_EQ(parsed.size(), 2000u);
  const Ran csv = RunDresk(With(feed, {"--csv"}));
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 2001);
  const Ran table = RunDresk(feed);
  std::size_t blocks = 0;
  for (std::size_t at = 0; (at = table.out.find("Frequency ", at)) != std::string::npos; ++at) ++blocks;
  EXPECT_EQ(blocks, 2000u);
  EXPECT_EQ(Cell(table.out, "Frequency"), "100 MHz");
  EXPECT_NEAR(std::stod(FirstWord(Cell(table.out, "SWR at the input"))), parsed[0]["swr_in"].get<double>(), 1e-4);
  // One point, --f at a point of its own: an object, as always.
  const Ran one = RunDresk(With(feed, {"--f", "100", "--json"}));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_TRUE(nlohmann::json::parse(one.out).is_object());
  std::remove(path.c_str());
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
