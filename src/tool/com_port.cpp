/*
 * Opens the tool's serial line. The speed and the event character come from two-bit fields of
 * oComMode, the port from a replaceable factory, and TComHandle owns the result. The global
 * WriteOverlapped is reset and marked open on each successful open, and loses its EventOpen flag
 * when a handle closes.
 */
#include "tool/com_port.h"

#include <utility>

#include "core/exceptions.h"
#include "tool/exchange.h"
#include "tool/main_window.h"
#include "tool/unit_state.h"
#include "ui/dialogs.h"

// Indexed by oComMode & 3, and EvtCharTable by (oComMode >> 4) & 3. For example, 0x12 gives 230400
// baud and 0x0D.
const std::array<uint32_t, 4> BaudTable = {19200, 57600, 230400, 256000};
const std::array<uint8_t, 4> EvtCharTable = {0xF5, 0x0D, 0xC0, 0xFE};
TWriteOverlapped WriteOverlapped;

namespace {

TPortMaker PortMaker;
const TCommTimeouts ReadAtOnce{MAXDWORD, 0, 0};

}  // namespace

// Returns the previous maker so that a caller can restore it. While the maker is empty, MakePort
// builds a plain TSerialPort.
TPortMaker SetPortMaker(TPortMaker Maker) {
  return std::exchange(PortMaker, std::move(Maker));
}

std::unique_ptr<TSerialPort> MakePort() {
  return PortMaker ? PortMaker() : std::make_unique<TSerialPort>();
}

TPortSetUp SetUpPort(TSerialPort& Port, const String& Name, uint32_t Baud, uint8_t EvtChar) {
  // TSerialPort::Open drops this prefix again.
  if (!Port.Open(u"\\\\.\\" + Name)) return TPortSetUp::psCannotOpen;
  TPortSetUp Result = TPortSetUp::psReady;
  if (!Port.SetState({Baud, static_cast<char>(EvtChar)}))
    Result = TPortSetUp::psCannotSetSpeed;
  else if (!Port.SetTimeouts(ReadAtOnce))
    Result = TPortSetUp::psCannotSetTimeouts;
  // Any failure after opening leaves the port closed. A failed speed skips the time-outs.
  if (Result != TPortSetUp::psReady) Port.Close();
  return Result;
}

TComHandle& TComHandle::operator=(TComHandle&& Other) noexcept {
  if (this != &Other) {
    // Releasing the old port first also clears WriteOverlapped.EventOpen before the other handle's
    // port is taken.
    Close();
    FPort = std::move(Other.FPort);
    FName = std::move(Other.FName);
    FComMode = Other.FComMode;
  }
  return *this;
}

TSerialPort& TComHandle::Port() const {
  if (!FPort) throw EInvalidOperation(u"The port is not open");
  return *FPort;
}

void TComHandle::CheckLine() const {
  // Without a port, nothing is thrown.
  if (FPort && FPort->Gone()) throw ELineGone(FPort->LastError());
}

void TComHandle::Close() {
  if (!FPort) return;
  FPort->Close();
  FPort.reset();
  WriteOverlapped.EventOpen = false;
}

namespace {

const String Quote = u"\"";

TComHandle Failed(const String& Text) {
  MessageDlg(Text, mtError, {mbOK}, 0);
  return {};
}

}  // namespace

TComHandle TfmMain::OpenComInMode() {
  const String Name = cbPort->Text();
  if (Name.empty()) return Failed(u"Comport is not selected!");
  auto Port = MakePort();
  const String Quoted = u" " + Quote + Name + Quote + u"!";
  switch (SetUpPort(*Port, Name, BaudTable[oComMode & 3], EvtCharTable[(oComMode >> 4) & 3])) {
    case TPortSetUp::psCannotOpen:
      return Failed(u"Not possible to open a port" + Quoted);
    case TPortSetUp::psCannotSetSpeed:
      return Failed(String(u"Not possible to configure the") + u" port speed for" + Quoted);
    case TPortSetUp::psCannotSetTimeouts:
      return Failed(String(u"Not possible to configure the") + u" timeouts for" + Quoted);
    case TPortSetUp::psReady:
      break;
  }
  // Reset only once setup succeeded, so a failed open leaves the earlier state.
  WriteOverlapped = TWriteOverlapped{};
  WriteOverlapped.EventOpen = true;
  return TComHandle(std::move(Port), Name, oComMode);
}
