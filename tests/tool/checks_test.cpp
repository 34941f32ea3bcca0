/*
 * Drives the main window's check-by-address and check-by-serial-number buttons against simulated
 * controllers. It compares the output pane, the log, the fields each check fills and the
 * communication mode it leaves in oComMode. It then calls the window's ExPack exchange directly,
 * on one device that replies from a script. AnswerA and AnswerB build replies in the two framings
 * ExPack reads. ExchangeTest sets oComMode before OpenComInMode, so the handle every ExPack call
 * uses is opened in that mode.
 */
#include <atomic>
#include <chrono>
#include <mutex>

#include "controller_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST_F(CheckTest, ByAddressShowsTheControllerAndFillsTheSerialNumber) {
  TControllerSettings C = Controller(12345, 5);
  C.TextLines = {"First line", ""};
  C.Weigand = true;
  TfmMain& W = OpenWith({C});
  W.seNetAdr->SetValue(5);
  // The check fills the serial number field from the answer. The Weigand line appears because that
  // flag is set. Each text line is printed with a ">> " prefix, the empty one too. oComMode stays
  // 0 because the controller answers at 19200.
  W.btCheckNetAddrClick(W.btCheckNetAddr);
  EXPECT_EQ(MemoLines(), (std::vector<String>{u"Type Ctrl is 0x1A", u"Version firmware is 3.7",
                                              u"Serial number  is 12345", u"Memory size is 8 kb",
                                              u"Device in the mode \"Weigand\"!", u"",
                                              u">> First line", u">> "}));
  EXPECT_EQ(W.seSN->Value(), 12345);
  EXPECT_EQ(W.oComMode, 0);
  // The write's overlapped event is closed again once the check ends.
  EXPECT_FALSE(WriteOverlapped.EventOpen);
  EXPECT_NE(LogBytes().find("| Checking NetAdr=5\r\n"), std::string::npos);
  EXPECT_NE(LogBytes().find("| Detect: Type=0x1A NetAddr=5 S/N=12345.\r\n"), std::string::npos);
}

TEST_F(CheckTest, AControllerOnlyAtTheFastSpeedIsReachedByTheFallBack) {
  TControllerSettings C = Controller(4242, 2);
  C.At19200 = false;
  TfmMain& W = OpenWith({C});
  W.seNetAdr->SetValue(2);
  const auto Start = Clock::now();
  // The controller ignores 19200, so the slow attempts must run out first, hence the lower bound
  // on time. The fall-back then reaches it and leaves oComMode at 0x123.
  W.btCheckNetAddrClick(nullptr);
  EXPECT_GE(Clock::now() - Start, std::chrono::milliseconds(1700));
  // Entry 2 is the serial number line, after the type and version lines.
  EXPECT_EQ(MemoLines().at(2), u"Serial number  is 4242");
  EXPECT_EQ(W.oComMode, 0x123);

  // The next check starts in the fast mode: nothing more goes out at the slow speed.
  const size_t SentSlow = Buses[0]->ReceivedAt(19200).size();
  // This check starts in 0x123 and also refills the address field from the answer.
  W.btCheckSNClick(nullptr);
  EXPECT_EQ(Buses[0]->ReceivedAt(19200).size(), SentSlow);
  EXPECT_EQ(W.seNetAdr->Value(), 2);
  EXPECT_EQ(W.oComMode, 0x123);
}

TEST_F(CheckTest, HotelModeNeverFallsBack) {
  TControllerSettings C = Controller(4242, 2);
  C.At19200 = false;
  TfmMain& W = OpenWith({C});
  W.oComMode = 0x123;
  W.mniHotel->Click();
  W.seNetAdr->SetValue(2);
  // Even when starting from 0x123, hotel mode leaves oComMode at 0 and tries no fall-back, so a
  // fast-only controller is reported as not answering.
  W.btCheckNetAddrClick(nullptr);
  EXPECT_EQ(MemoLines(), std::vector<String>({u"Checking ...", u"Not answer"}));
  EXPECT_EQ(W.oComMode, 0);
  EXPECT_NE(LogBytes().find("| Not answer\r\n"), std::string::npos);
}

TEST_F(CheckTest, BySerialNumberFillsTheAddressAndListsTextsWithoutPrefix) {
  TControllerSettings C = Controller(777, 9);
  C.TextLines = {"Door A", "", "never shown"};
  TfmMain& W = OpenWith({C});
  W.seSN->SetValue(777);
  W.btCheckSNClick(nullptr);
  // By serial number, the address line replaces the serial number line and texts have no prefix.
  // The empty second text ends the listing with "Wrong data! Break.", so the third is never shown.
  EXPECT_EQ(MemoLines(), (std::vector<String>{u"Type Ctrl is 0x1A", u"Version firmware is 3.7",
                                              u"Network address is 9", u"Memory size is 8 kb", u"",
                                              u"Door A", u"Wrong data! Break."}));
  EXPECT_EQ(W.seNetAdr->Value(), 9);
  // The address logged is the answer's, not the field's, which still held 0 then.
  EXPECT_NE(LogBytes().find("| Detect: Type=0x1A NetAddr=9 S/N=777.\r\n"), std::string::npos);
  // A successful check shows the identify button and sets the caption to "Check".
  EXPECT_TRUE(W.btIdentify->Visible());
  EXPECT_EQ(W.btCheckNetAddr->Caption(), u"Check");
}

TEST_F(CheckTest, BySerialNumberListsAtMostThirtyTextLines) {
  TControllerSettings C = Controller(777, 9);
  for (int I = 1; I <= 35; ++I) C.TextLines.push_back("Line " + std::to_string(I));
  TfmMain& W = OpenWith({C});
  W.seSN->SetValue(777);
  W.btCheckSNClick(nullptr);
  const std::vector<String> Lines = MemoLines();
  // Five header lines, then only the first 30 of the 35 texts.
  ASSERT_EQ(Lines.size(), 5u + 30u);
  EXPECT_EQ(Lines[5], u"Line 1");
  EXPECT_EQ(Lines.back(), u"Line 30");
  // Nothing past the thirtieth line was asked for.
  EXPECT_EQ(Buses[0]->ReceivedAt(19200).find(std::string("\x03\xFD\x1F", 3)), std::string::npos);

  // By address, every line the controller holds.
  W.btCheckNetAddrClick(nullptr);
  // The check by address lists all 35 texts after the same five header lines.
  EXPECT_EQ(MemoLines().size(), 5u + 35u);
  EXPECT_EQ(MemoLines().back(), u">> Line 35");
}

TEST_F(CheckTest, AFailedFallBackReturnsToTheSlowModeWhereTheCheckSaysSo) {
  // Only at the fast speed, and only with garbled answers there.
  TControllerSettings C = Controller(4242, 2);
  C.At19200 = false;
  C.Faults.Garble = FaultAlways;
  TfmMain& W = OpenWith({C});

  // By address: no answer of nine bytes in either mode.
  W.seNetAdr->SetValue(2);
  W.btCheckNetAddrClick(nullptr);
  // The fall-back did send at 256000, yet a failed fall-back leaves oComMode at 0.
  EXPECT_FALSE(Buses[0]->ReceivedAt(256000).empty());
  EXPECT_EQ(MemoLines(), std::vector<String>({u"Checking ...", u"Not answer"}));
  EXPECT_EQ(W.oComMode, 0);

  // By serial number: the repeated query brings the empty result.
  const size_t SentFast = Buses[0]->ReceivedAt(256000).size();
  W.seSN->SetValue(4242);
  W.btCheckSNClick(nullptr);
  EXPECT_GT(Buses[0]->ReceivedAt(256000).size(), SentFast);
  EXPECT_EQ(MemoLines(), std::vector<String>({u"Checking ...", u"Not answer"}));
  EXPECT_EQ(W.oComMode, 0);

  // By address, an address nobody holds: "Z" in both modes.
  W.seNetAdr->SetValue(3);
  W.btCheckNetAddrClick(nullptr);
  // Here, too, oComMode is 0 after the check.
  EXPECT_EQ(W.oComMode, 0);
}

TEST_F(CheckTest, BySerialNumberStopsAtAnActiveBootLoader) {
  TControllerSettings C = Controller(777, 9);
  C.LoaderActive = true;
  TfmMain& W = OpenWith({C});
  W.seSN->SetValue(777);
  // An active loader ends the check with a logged line, and the address field keeps 0.
  W.btCheckSNClick(nullptr);
  EXPECT_EQ(MemoLines().back(), u"Active firmware loader.");
  EXPECT_NE(LogBytes().find("| Active firmware loader.\r\n"), std::string::npos);
  EXPECT_EQ(W.seNetAdr->Value(), 0);
}

TEST_F(CheckTest, BySerialNumberWithNothingOnTheLine) {
  TfmMain& W = OpenWith({});
  W.seSN->SetValue(55);
  W.btCheckSNClick(nullptr);
  // "Z" in both modes: the fast mode stays, and the answer is reported without a log line.
  EXPECT_EQ(MemoLines(), std::vector<String>({u"Checking ...", u"Not answer"}));
  EXPECT_EQ(W.oComMode, 0x123);
  EXPECT_EQ(LogBytes().find("Not answer"), std::string::npos);
}

TEST_F(CheckTest, PortFailuresShowTheirDialogAndNothingElse) {
  // Four port failures in turn: no port selected, the port held by Holder, the speed refused, then
  // the time-outs refused. Each shows only its own error dialog.
  TfmMain& W = OpenWith({});
  W.cbPort->SetText(u"");
  W.seNetAdr->SetValue(3);
  W.btCheckNetAddrClick(nullptr);
  ASSERT_EQ(HeadlessDialogs().Shown().size(), 1u);
  EXPECT_EQ(HeadlessDialogs().Shown()[0].Text, u"Comport is not selected!");
  EXPECT_EQ(HeadlessDialogs().Shown()[0].DlgType, mtError);

  W.cbPort->SetText(u"SIM0");
  TSerialPort Holder;
  ASSERT_TRUE(Holder.Open(u"SIM0"));
  W.btCheckSNClick(nullptr);
  ASSERT_EQ(HeadlessDialogs().Shown().size(), 2u);
  EXPECT_EQ(HeadlessDialogs().Shown()[1].Text, u"Not possible to open a port \"SIM0\"!");
  Holder.Close();

  RefuseSetUp({{u"SIM0", TPortSetUp::psCannotSetSpeed}});
  W.btCheckSNClick(nullptr);
  RefuseSetUp({{u"SIM0", TPortSetUp::psCannotSetTimeouts}});
  W.btCheckSNClick(nullptr);
  ASSERT_EQ(HeadlessDialogs().Shown().size(), 4u);
  EXPECT_EQ(HeadlessDialogs().Shown()[2].Text,
            u"Not possible to configure the port speed for \"SIM0\"!");
  EXPECT_EQ(HeadlessDialogs().Shown()[3].Text,
            u"Not possible to configure the timeouts for \"SIM0\"!");
  // After all four, the pane holds a single "Checking ..." line and no exchange output.
  EXPECT_EQ(MemoLines(), std::vector<String>({u"Checking ..."}));
  EXPECT_FALSE(WriteOverlapped.EventOpen);
  // Nothing stays open: the port opens again at once.
  ASSERT_TRUE(Holder.Open(u"SIM0"));
}

// A device that answers each frame with the next scripted bytes, at once or after a delay, and
// counts the frames.
class TScriptedDevice : public TSimDevice {
 public:
  // LateMs of 0 sends replies at once; otherwise each reply waits that many milliseconds. EndByte
  // marks where each incoming frame ends.
  explicit TScriptedDevice(std::vector<std::string> Replies, uint32_t LateMs = 0,
                           char EndByte = '\xF5')
      : FReplies(std::move(Replies)), FLateMs(LateMs), FEndByte(EndByte) {}
  // Replies once per end byte in the chunk, so frames arriving together each use a script entry.
  // Frames past the script get an empty reply but are still counted.
  TSimReply OnBytes(uint32_t, std::string_view Bytes) override {
    TSimReply Reply;
    for (char C : Bytes) {
      if (C != FEndByte) continue;
      const int N = Frames++;
      const std::string Bytes = N < static_cast<int>(FReplies.size()) ? FReplies[N] : "";
      if (FLateMs)
        Reply.Later.push_back({FLateMs, Bytes});
      else
        Reply.Bytes += Bytes;
    }
    return Reply;
  }
  std::atomic<int> Frames{0};

 private:
  std::vector<std::string> FReplies;
  uint32_t FLateMs;
  char FEndByte;
};

// Builds a framing A reply. The body is two zero bytes, the payload, and an XOR of the payload
// bytes. Each 0xFA, 0xF5 or 0xFF in the body becomes 0xFF followed by 1, 2 or 3, and the whole is
// wrapped in 0xFA ... 0xF5. Example: payload F5 gives XOR F5, body 00 00 F5 F5, frame FA 00 00 FF
// 02 FF 02 F5.
std::string AnswerA(const std::string& Payload) {
  uint8_t X = 0;
  for (unsigned char C : Payload) X ^= C;
  std::string Body = std::string(2, '\0') + Payload + static_cast<char>(X);
  std::string Frame = "\xFA";
  for (unsigned char C : Body) {
    if (C == 0xFA || C == 0xF5 || C == 0xFF)
      Frame += std::string("\xFF") + static_cast<char>(C == 0xFA ? 1 : C == 0xF5 ? 2 : 3);
    else
      Frame += static_cast<char>(C);
  }
  return Frame + "\xF5";
}

// Builds a framing B reply, which has no escaping. A leading byte is chosen so that it plus 0xAA
// plus the payload bytes sums to 0 mod 256, and 0xC0 ends the frame. Example: payload 01 gives
// 0xAA + 1 = 0xAB, so the lead byte is 0x55.
std::string AnswerB(const std::string& Payload) {
  uint8_t Sum = 0xAA;
  for (unsigned char C : Payload) Sum += C;
  return static_cast<char>(-Sum & 0xFF) + Payload + "\xC0";
}

class ExchangeTest : public CheckTest {
 protected:
  TScriptedDevice& OpenScripted(std::vector<std::string> Replies, uint32_t LateMs = 0,
                                int ComMode = 0) {
    // The device's end byte follows the mode: 0xC0 for any non-zero mode, 0xF5 for mode 0.
    TSimBus& Bus = AddConverter("SIM0");
    auto& Device = static_cast<TScriptedDevice&>(Bus.Add(
        std::make_unique<TScriptedDevice>(std::move(Replies), LateMs, ComMode ? '\xC0' : '\xF5')));
    OpenWindow();
    Window->oComMode = ComMode;
    Handle = Window->OpenComInMode();
    return Device;
  }
  TComHandle Handle;
};

TEST_F(ExchangeTest, ASilentControllerGetsThreeWritesThenZ) {
  TScriptedDevice& D = OpenScripted({});
  const auto Start = Clock::now();
  // With no replies, ExPack writes three times, waits out roughly 600 ms after each (hence at
  // least 1750 ms in all) and returns "Z".
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "Z");
  EXPECT_GE(Clock::now() - Start, std::chrono::milliseconds(1750));
  EXPECT_EQ(D.Frames, 3);
}

TEST_F(ExchangeTest, AttemptsEndAtTheFirstAnswerOfFiveBytes) {
  TScriptedDevice& Five = OpenScripted({AnswerA("12345"), AnswerA("later")});
  // A five-byte payload ends the attempts at once, so the second scripted reply is never asked
  // for.
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "12345");
  EXPECT_EQ(Five.Frames, 1);
}

TEST_F(ExchangeTest, AShortAnswerIsAskedForThreeTimes) {
  // Four bytes are still short: the third answer is the one returned.
  TScriptedDevice& D = OpenScripted({AnswerA("ab"), AnswerA("efgh"), AnswerA("ijkl")});
  // The 2- and 4-byte payloads count as short and bring another attempt. The third answer is
  // returned although it is short too.
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "ijkl");
  EXPECT_EQ(D.Frames, 3);
}

TEST_F(ExchangeTest, ALateAnswerIsReadByTheNextAttemptButNotByTheNextExchange) {
  TScriptedDevice& D = OpenScripted({AnswerA("first"), AnswerA("second")}, 700);
  // Each reply comes 700 ms late, past the 600 ms wait. The first write's answer is read during
  // the second attempt, which stops the loop at two frames.
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "first");
  EXPECT_EQ(D.Frames, 2);
  // The answer to the second write lies queued when the next exchange begins: it is not taken.
  ASSERT_TRUE(Buses[0]->WaitUntilQueued(1, std::chrono::seconds(5)));
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "Z");
  // Three new writes (2 + 3 = 5) go unanswered in time, and the queued "second" is discarded.
  EXPECT_EQ(D.Frames, 5);
}

TEST_F(ExchangeTest, TwoAnswersAtOnceInFramingA) {
  OpenScripted({AnswerA("older") + AnswerA("newer")});
  // With two framing A answers in one read, the later one is taken.
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "newer");
}

TEST_F(ExchangeTest, TwoAnswersAtOnceInFramingB) {
  OpenScripted({AnswerB("first") + AnswerB("other")}, 0, 0x123);
  // With two framing B answers in one read, the first one is taken.
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "first");
}

TEST_F(ExchangeTest, AGarbledAnswerGivesTheEmptyResultAfterThreeTries) {
  std::string Bad = AnswerA("12345");
  // The XOR of "12345" is 0x31, which needs no escaping, so the byte before the end byte is that
  // checksum. Flipping it to 0x30 breaks every answer.
  Bad[Bad.size() - 2] ^= 1;
  TScriptedDevice& D = OpenScripted({Bad, Bad, Bad});
  // A bad checksum on every try gives the empty string, not "Z".
  EXPECT_EQ(Window->ExPack(Handle, InfoByAddr(0x20, 1), 600), "");
  EXPECT_EQ(D.Frames, 3);
}

TEST_F(ExchangeTest, AnExceptionInsideIsReportedInTheOutputPane) {
  OpenScripted({});
  TComHandle Closed;
  // A default handle makes ExPack fail inside. The failure is caught, reported in the pane as "Ex
  // - Except", and the result is empty.
  EXPECT_EQ(Window->ExPack(Closed, InfoByAddr(0x20, 1), 600), "");
  EXPECT_EQ(MemoLines().back(), u"Ex - Except");
}

}  // namespace
