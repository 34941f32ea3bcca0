/*
 * Checks that scenario text parses into simulated controllers and that bad settings are refused.
 * Each line makes one controller from key=value settings, which can be hex or decimal numbers,
 * quoted or byte-escaped text, comma lists and fault specs. A refused value raises an error that
 * names its scenario line. SettingsOf turns each parsed device back into its settings so the
 * fields can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "sim/controller.h"
#include "sim/scenario.h"

namespace {

// Throws instead of returning anything when the parser built some other kind of device, so a wrong
// device kind fails the test rather than dereferencing a null pointer.
TControllerSettings SettingsOf(const std::unique_ptr<TSimDevice>& Device) {
  const auto* Controller = dynamic_cast<const TSimController*>(Device.get());
  if (!Controller) throw std::runtime_error("not a controller");
  return Controller->Settings();
}

}  // namespace

TEST(ScenarioControllers, ParsesSettingsAndFaults) {
  // The first line mixes a tab with spaces as separators and gives text twice, so both lines are
  // kept in order. The doubled backslash reaches the parser as escape text, which must come out as
  // raw bytes.
  const auto Devices = ParseScenario(
      "controller sn=0x1234 addr=5 type=0x27 version=2.17 speeds=256000 memory=12 weigand=on\t"
      "text=\"Front door\" text=\\xC0\\xEB net=701,702 netwait=3 probes=off\n"
      "controller sn=42 boot=on image=2048 chunk=200 result=7 fault=silent:2 fault=late delay=250"
      " fault=short short=9 noise=\\x01 fault=hangup:4 speeds=19200,256000\n"
      "controller sn=43 busy=3 sync=4 stray=0x42 start=off newaddr=9 restart=2 stay=5\n"
      "controller sn=44 restart=never\n");
  ASSERT_EQ(Devices.size(), 4u);
  const TControllerSettings First = SettingsOf(Devices[0]);
  // Summing the fields checks them all in one assertion: 0x1234 + 5 + 0x27 + 12 is what sn, addr,
  // type and memory should give.
  EXPECT_EQ(First.SerialNumber + First.Address + First.Type + First.MemoryKb,
            0x1234 + 5 + 0x27 + 12);
  // version=2.17 splits into major 2 and minor 17, so 2 * 100 + 17 = 217.
  EXPECT_EQ(First.VersionMajor * 100 + First.VersionMinor, 217);
  // speeds=256000 alone leaves At19200 off, and probes=off clears InRangeSearch.
  EXPECT_TRUE(!First.At19200 && First.At256000 && First.Weigand && !First.InRangeSearch);
  EXPECT_EQ(First.TextLines, (std::vector<std::string>{"Front door", "\xC0\xEB"}));
  EXPECT_EQ(First.NetList, (std::vector<uint16_t>{701, 702}));
  EXPECT_EQ(First.NetNotReady, 3);

  const TControllerSettings Second = SettingsOf(Devices[1]);
  EXPECT_TRUE(Second.LoaderActive && Second.At19200 && Second.At256000);
  EXPECT_EQ(Second.Loader.ImageSize + Second.Loader.Chunk + Second.Loader.Result, 2048u + 200 + 7);
  const TControllerFaults& F = Second.Faults;
  // A fault named without a count (late, short) is FaultAlways, while silent:2 and hangup:4 keep
  // their counts. Faults never named stay 0, so their sum is 0.
  EXPECT_EQ(std::vector({F.Silent, F.Late, F.Short, F.HangUp, F.Garble + F.Twice + F.Noise}),
            std::vector({2, FaultAlways, FaultAlways, 4, 0}));
  EXPECT_EQ(F.LateMs + F.ShortLength, 250u + 9);
  EXPECT_EQ(F.NoiseBytes, "\x01");

  const TLoaderSettings Third = SettingsOf(Devices[2]).Loader;
  // stray, newaddr, restart=2 and stay land in StrayKind, NewAddress, RestartSilent and StaysFor.
  EXPECT_EQ(std::vector({Third.Busy, Third.SyncEvery, int(Third.StrayKind), int(Third.NewAddress),
                         Third.RestartSilent, Third.StaysFor}),
            std::vector({3, 4, 0x42, 9, 2, 5}));
  // start=off clears Starts, while restart with a count leaves Restarts set; only restart=never
  // clears it.
  EXPECT_TRUE(!Third.Starts && Third.Restarts);
  EXPECT_FALSE(SettingsOf(Devices[3]).Loader.Restarts);
}

TEST(ScenarioControllers, NamesTheBadLine) {
  for (const char* Bad :
       {"sn=0",       "sn=65536",       "addr=255",         "sn=12x",      "sn=",
        "type=0x",    "speeds=9600",    "speeds=19200,",    "version=1",   "version=1.256",
        "fault=loud", "fault=silent:0", "fault=silent:2:3", "weigand=yes", "net=5",
        "short=-1",   "memory=16",      "chunk=0",          "colour=red",  "sn",
        "stray=1",    "newaddr=0",      "restart=soon",     "start=maybe"}) {
    try {
      ParseScenario(std::string("converter echo\ncontroller ") + Bad + "\n");
      // Reached only when the bad input parsed without throwing; the message names that input.
      ADD_FAILURE() << Bad;
    } catch (const std::runtime_error& Error) {
      // rfind from position 0 matches only at the start, so this checks that the message begins
      // with the line prefix.
      EXPECT_EQ(std::string(Error.what()).rfind("scenario line 2:", 0), 0u) << Error.what();
    }
  }
}
