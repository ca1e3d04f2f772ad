// The one-port Touchstone reader: the forms the standard allows, and a
// table of hostile files that must each be refused whole with a message
// naming the line, never crash and never hand out part of the data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include <sys/stat.h>

#include "feedline/touchstone.h"

namespace dresk::feedline {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct GoodCase {
  const char* name;
  const char* text;
  double hz;        // of the first point
  Complex s11;      // of the first point
  double reference;
  std::size_t points;
};

TEST(Touchstone, ReadsTheFormsTheStandardAllows) {
  const Complex ma = std::polar(0.5, 30 * kPi / 180);
  const GoodCase cases[] = {
      {"version 1, RI, GHz", "! comment\n# GHz S RI R 50\n1.5 0.1 -0.2\n2.0 0.3 0.4\n", 1.5e9,
       {0.1, -0.2}, 50, 2},
      {"defaults are GHz S MA R 50", "#\n1 0.5 30\n", 1e9, ma, 50, 1},
      {"MA in MHz, reference 75", "# mhz s ma r 75\n145 0.5 30 ! trailing comment\n", 145e6, ma, 75, 1},
      {"DB in kHz", "# KHZ S DB R 50\n7100 -6.0205999 30\n", 7.1e6, ma, 50, 1},
      {"Hz, CRLF and tabs", "# Hz S RI R 50\r\n\t1000000\t0.1\t0.2\r\n", 1e6, {0.1, 0.2}, 50, 1},
      {"leading plus and exponents", "# GHz S RI R 50\n+1.0E+00 +1.0e-01 -2E-1\n", 1e9,
       {0.1, -0.2}, 50, 1},
      // Version 1 Z and Y are normalised to R: z = 2 is 100 Ω, Γ = 1/3.
      {"version 1 Z normalised", "# MHz Z RI R 50\n10 2 0\n", 10e6, {1.0 / 3, 0}, 50, 1},
      {"version 1 Y normalised", "# MHz Y RI R 50\n10 0.5 0\n", 10e6, {1.0 / 3, 0}, 50, 1},
      // Version 1: only the first option line counts.
      {"second option line ignored in version 1", "# MHz S RI R 50\n# GHz S MA R 75\n10 0.1 0\n",
       10e6, {0.1, 0}, 50, 1},
      {"version 2 with [Reference] over R",
       "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
       "[Reference] 75\n[Network Data]\n1 0.1 0.2\n2 0.3 0.4\n[End]\n",
       1e6, {0.1, 0.2}, 75, 2},
      {"version 2 [Reference] on the next line",
       "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Reference]\n 25\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0.1 0.2\n[End]\n",
       1e6, {0.1, 0.2}, 25, 1},
      // Version 2 Z is in ohms: 100 Ω against R 50 is Γ = 1/3.
      {"version 2 Z in ohms",
       "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
       "[Network Data]\n1 100 0\n[End]\n",
       1e6, {1.0 / 3, 0}, 50, 1},
      {"version 2 information block skipped",
       "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 1\n[Begin Information]\n"
       "anything 1 2 3\n[End Information]\n[Number of Frequencies] 1\n[Matrix Format] Full\n"
       "[Network Data]\n1 0 0\n[End]\n",
       1e9, {0, 0}, 50, 1},
      {"DC point", "# Hz S RI R 50\n0 1 0\n10 0.9 0\n", 0, {1, 0}, 50, 2},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TouchstoneResult r = ParseTouchstone(c.text);
    ASSERT_TRUE(r.data.has_value()) << r.error;
    EXPECT_TRUE(r.error.empty());
    ASSERT_EQ(r.data->hz.size(), c.points);
    ASSERT_EQ(r.data->s11.size(), c.points);
    EXPECT_NEAR(r.data->hz[0], c.hz, 1e-6);
    EXPECT_NEAR(std::abs(r.data->s11[0] - c.s11), 0, 1e-8);
    EXPECT_EQ(r.data->referenceOhms, c.reference);
  }
}

struct BadCase {
  const char* name;
  std::string text;
  const char* expected;  // a part of the message, the line first
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Hostile and broken files: each refused whole, the message naming the line.
TEST(Touchstone, RefusesBrokenAndHostileFilesWhole) {
  const std::string header = "# MHz S RI R 50\n";
  const std::string v2 = "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 1\n";
  const BadCase cases[] = {
      {"empty", "", "the file is empty"},
      {"blank lines only", "\n\n", "line 2: the file has no option line"},
      {"comments only", "! nothing\n! here\n", "line 2: the file has no option line"},
      {"no data", header, "line 1: the file holds no data"},
      {"binary", std::string("# MHz S RI\n1 0 0\n\x7f" "ELF\x01\x02") + std::string(2, '\0'), "line 3: a control character"},
      {"NUL in data", header + std::string("1 0.1\0 0.2\n", 11), "line 2: a control character"},
      {"NaN", header + "1 0.1 0\n2 nan 0\n", "line 3: \"nan\" is not a finite number"},
      {"infinity", header + "1 inf 0\n", "line 2: \"inf\" is not a finite number"},
      {"overflow", header + "1 1e999 0\n", "line 2: \"1e999\" is not a finite number"},
      {"word", header + "1 0.1 abc\n", "line 2: \"abc\" is not a finite number"},
      {"comma decimal", header + "1 0,1 0\n", "line 2: \"0,1\" is not a finite number"},
      {"cut mid-line", header + "1 0.1 0.2\n2 0.1", "line 3: 2 numbers where a one-port has 3"},
      {"two-port line", header + "1 0.1 0 0.9 0 0.9 0 0.1 0\n", "line 2: 9 numbers"},
      {"data before option line", "1 0.1 0\n# MHz S RI\n", "line 1: data before the option line"},
      {"falling frequency", header + "2 0 0\n1 0 0\n", "line 3: the frequency \"1\" is not above"},
      {"repeated frequency", header + "2 0 0\n2 0 0\n", "line 3:"},
      {"negative frequency", header + "-1 0 0\n", "line 2: a negative frequency"},
      {"negative magnitude", "# MHz S MA R 50\n1 -0.5 0\n", "line 2: a negative magnitude"},
      {"H parameters", "# MHz H RI R 50\n1 0 0\n", "line 1: h-parameters describe two-ports only"},
      {"unknown option", "# MHz S XY R 50\n", "line 1: unknown option \"XY\""},
      {"R without value", "# MHz S RI R\n", "line 1: the option R without its resistance"},
      {"R zero", "# MHz S RI R 0\n", "line 1: the reference resistance must be a number above zero"},
      {"Z of minus R", "# MHz Z RI R 50\n1 -1 0\n", "line 2: this impedance gives no finite"},
      {"keyword in version 1", header + "[Number of Ports] 1\n", "line 2: the keyword [number of ports] belongs to version 2"},
      {"version 3", "[Version] 3.0\n", "line 1: version \"3.0\""},
      {"version not first", header + "[Version] 2.0\n", "line 2: [Version] must come before"},
      {"two ports in version 2", "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n", "line 3: the file describes 2 ports"},
      // Found by the fuzz target: a reflection beyond any meter's, whose line
      // figures overflow, and a count beyond a long long.
      {"reflection of 1e308", "# MHz S RI R 50\n1 105 0\n2 100 1e308\n", "line 3: |S11| above 1e6"},
      // Found by the fuzz target: a count beyond a long long.
      {"ports beyond any count", "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1e308\n[End]\n",
       "line 3: the file describes more than 1e9 ports"},
      {"two-port data order", v2 + "[Two-Port Data Order] 12_21\n", "line 4: [two-port data order] belongs to two-ports"},
      {"count says more", v2 + "[Number of Frequencies] 3\n[Network Data]\n1 0 0\n2 0 0\n[End]\n", "line 8: the file holds 2 frequencies where [Number of Frequencies] says 3"},
      {"count says fewer", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n[End]\n", "line 7: more frequencies than"},
      {"version 2 cut before [End]", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n", "the file ends without [End]"},
      {"version 2 without data keyword", v2 + "[Number of Frequencies] 1\n1 0 0\n", "line 5: data outside [Network Data]"},
      {"version 2 without count", v2 + "[Network Data]\n1 0 0\n[End]\n", "line 4: [Network Data] before [Number of Frequencies]"},
      {"second option line in version 2", v2 + "# GHz S RI\n", "line 4: a second option line (the first is on line 2)"},
      {"text after end", v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[End]\n1 0 0\n", "line 8: text after [End]"},
      {"unknown keyword", v2 + "[Colour] red\n", "line 4: unknown keyword [colour]"},
      {"unclosed keyword", v2 + "[Number of Frequencies 1\n", "line 4: a keyword without its closing"},
      {"information never ended", v2 + "[Begin Information]\n", "the file ends inside [Begin Information]"},
      {"non-ASCII in data", header + "1 0.1 0\xc2\xb5\n", "line 2: a character outside ASCII"},
      {"reference of two values", v2 + "[Reference] 50 75\n", "line 4: [Reference] of a one-port takes one impedance"},
      {"huge count", v2 + "[Number of Frequencies] 99999999999\n", "line 4: [Number of Frequencies] must be a whole number"},
      {"many lines of junk", header + Repeat("1 2 3 4\n", 1000), "line 2: 4 numbers"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TouchstoneResult r = ParseTouchstone(c.text);
    EXPECT_FALSE(r.data.has_value());
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
}

// Comments in any bytes (tools write µ and Ω there) do not spoil a file.
TEST(Touchstone, CommentsMayHoldAnyText) {
  const TouchstoneResult r = ParseTouchstone("! 50 \xce\xa9, 2 \xc2\xb5m\n# MHz S RI R 50\n1 0 0 ! \xce\xa9\n");
  ASSERT_TRUE(r.data.has_value()) << r.error;
}

// Files over the cap are refused unread, from text and from disk.
TEST(Touchstone, RefusesFilesOverTheCap) {
  const std::string big(kMaxTouchstoneBytes + 1, ' ');
  EXPECT_NE(ParseTouchstone(big).error.find("larger than 32 MiB"), std::string::npos);
  const std::string path = testing::TempDir() + "/feedline_big.s1p";
  {
    std::ofstream out(path, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(kMaxTouchstoneBytes));
    out.put('\n');
  }
  const TouchstoneResult r = LoadTouchstone(path);
  EXPECT_FALSE(r.data.has_value());
  EXPECT_NE(r.error.find("larger than"), std::string::npos);
  std::remove(path.c_str());
}

// Every prefix of a good version 2 file and random byte flips of a version 1
// file: never a crash, and either the whole data or none with a message.
TEST(Touchstone, TruncationsAndFlipsAreAllOrNothing) {
  const std::string good =
      "! a VNA's file\n[Version] 2.0\n# MHz S DB R 50\n[Number of Ports] 1\n"
      "[Number of Frequencies] 3\n[Network Data]\n1 -3 10\n2 -4 20\n3 -5 30\n[End]\n";
  ASSERT_TRUE(ParseTouchstone(good).data.has_value());
  for (std::size_t n = 0; n < good.size(); ++n) {
    const TouchstoneResult r = ParseTouchstone(good.substr(0, n));
    if (r.data) {
      // Only the cut of the final newline after [End] leaves the file whole.
      EXPECT_EQ(r.data->hz.size(), 3u) << n;
    } else {
      EXPECT_FALSE(r.error.empty()) << n;
    }
  }
  const std::string v1 = "# GHz S MA R 50\n1 0.5 10\n2 0.5 20\n3 0.5 30\n";
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text = v1;
    text[random() % text.size()] = static_cast<char>(random() % 256);
    const TouchstoneResult r = ParseTouchstone(text);
    EXPECT_NE(r.data.has_value(), !r.error.empty());
    if (r.data) {
      EXPECT_EQ(r.data->hz.size(), r.data->s11.size());
      for (const Complex& s : r.data->s11) EXPECT_TRUE(std::isfinite(std::abs(s)));
    }
  }
}

// Between the points S11 runs straight; outside the file there is none.
TEST(Touchstone, LoadBetweenThePoints) {
  const OnePort port = *ParseTouchstone("# MHz S RI R 75\n10 0.2 0.4\n20 0.4 0\n").data;
  EXPECT_NEAR(std::abs(LoadAt(port, 12.5e6)->gamma - Complex(0.25, 0.3)), 0, 1e-15);
  EXPECT_EQ(LoadAt(port, 20e6)->gamma, Complex(0.4, 0));
  EXPECT_EQ(LoadAt(port, 10e6)->referenceOhms, 75);
  EXPECT_FALSE(LoadAt(port, 9.99e6).has_value());
  EXPECT_FALSE(LoadAt(port, 20.01e6).has_value());
}

// What is not a file is refused at once, saying what it is: a FIFO with no
// writer (which a blocking open waits on for ever), a folder, a device, an
// empty file, a missing one. The messages name the fault, not the path.
TEST(Touchstone, RefusesWhatIsNotAFileAtOnce) {
  const std::string dir = testing::TempDir() + "/feedline_kinds";
  mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/fifo.s1p", folder = dir + "/folder.s1p", empty = dir + "/empty.s1p";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  mkdir(folder.c_str(), 0700);
  { std::ofstream out(empty); }
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {fifo, "not a regular file"},
      {folder, "a folder, not a file"},
      {"/dev/zero", "not a regular file"},
      {empty, "the file is empty"},
      {dir + "/missing.s1p", "no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TouchstoneResult r = LoadTouchstone(c.path);
    EXPECT_FALSE(r.data.has_value());
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find(dir), std::string::npos) << r.error;
    EXPECT_EQ(ReadTouchstone(c.path, {}).error, r.error);
  }
  EXPECT_EQ(ParseTouchstone("").error, "the file is empty");
  std::remove(fifo.c_str());
}

// Read from disk in chunks, point by point, a file is what the text parser
// makes of it, lines cut across the chunks included; the summary counts
// the points and the active ones, and a sink that says stop ends the read.
TEST(Touchstone, StreamedReadIsTheWholeRead) {
  std::string text = "! a long file\r\n# MHz S RI R 75\r\n";
  for (int i = 1; i <= 9000; ++i) {
    // Lines of varying length, so that chunk edges fall everywhere.
    text += std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), ' ') + " 0.0" +
            std::to_string(i % 1000) + " -0.25" + (i % 3 ? "\r\n" : " ! note\n");
  }
  text += "9001 1.0005 0";  // active, and no final newline
  const std::string path = testing::TempDir() + "/feedline_stream.s1p";
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  const TouchstoneResult whole = ParseTouchstone(text);
  ASSERT_TRUE(whole.data.has_value()) << whole.error;
  std::vector<double> hz;
  std::vector<Complex> s11;
  const TouchstoneSummary summary = ReadTouchstone(path, [&](double f, const Load& load) {
    hz.push_back(f);
    s11.push_back(load.gamma);
    EXPECT_EQ(load.referenceOhms, 75);
    return true;
  });
  EXPECT_EQ(summary.error, "");
  EXPECT_EQ(hz, whole.data->hz);
  EXPECT_EQ(s11, whole.data->s11);
  EXPECT_EQ(summary.points, 9001u);
  EXPECT_EQ(summary.activePoints, 1u);
  EXPECT_EQ(summary.firstHz, 1e6);
  EXPECT_EQ(summary.lastHz, 9001e6);
  EXPECT_EQ(summary.referenceOhms, 75);
  std::size_t taken = 0;
  EXPECT_FALSE(ReadTouchstone(path, [&](double, const Load&) { return ++taken < 10; }).error.empty());
  EXPECT_EQ(taken, 10u);
  std::remove(path.c_str());
}

// Numbers a double holds whose product does not: a frequency of 1e300 GHz
// is refused, an angle of 1e308 degrees is an angle like any other.
TEST(Touchstone, NumbersBeyondTheRangeAfterScaling) {
  EXPECT_NE(ParseTouchstone("# GHz S RI R 50\n1e300 0.1 0\n").error.find("line 2: the frequency"),
            std::string::npos);
  const TouchstoneResult far = ParseTouchstone("# MHz S MA R 50\n1 0.3 1e308\n2 0.3 -1e308\n");
  ASSERT_TRUE(far.data.has_value()) << far.error;
  for (const Complex& s : far.data->s11) EXPECT_NEAR(std::abs(s), 0.3, 1e-15);
  // A reference so far from any line's that the load is lost in rounding
  // (its impedance overflows, or the change of reference gives 0/0).
  for (const char* text : {"# GHz DB R 1e308\n3 -3 0\n", "# MHz S MA R 1e-9\n1 0.3 0\n",
                           "[Version] 2.0\n# MHz Z RI R 5e121\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
                           "[Network Data]\n1 -150 0\n[End]\n"}) {
    EXPECT_NE(ParseTouchstone(text).error.find("the reference resistance must lie between"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace dresk::feedline
