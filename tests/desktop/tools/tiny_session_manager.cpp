// The least of an X session manager (XSMP), for ending a program as a
// desktop session does at logout: it prints SESSION_MANAGER=<address> for
// the program to be started with, accepts one client, and when a line
// "shutdown" arrives on standard input asks the client to save for a
// shutdown and then to die. It reports what the client does on standard
// output, one line each: "registered", "interact" (the client wanted to ask
// the user something), "saved <1|0>", "die", "closed".
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The one session client's connection, set on connect and cleared when it closes. The shutdown
// request is sent only while it is set.
SmsConn g_client = nullptr;
// Ends the main loop once the client's connection is gone by either route.
bool g_closed = false;

// Flushed at once, so a process reading the pipe sees each line as it happens.
void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

// SMlib hands over previousId, so it is freed here. A fresh ID is always issued, whatever the
// client had before.
Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
  std::free(previousId);
  char* id = SmsGenerateClientID(conn);
  const Status ok = SmsRegisterClientReply(conn, id);
  std::free(id);
  Say("registered");
  return ok;
}

// Interaction is granted at once, with no user asked.
void InteractRequest(SmsConn conn, SmPointer, int) {
  Say("interact");
  SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool) {}

// Requests the client starts itself get no answer; only the shutdown from standard input starts a
// save.
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase two is granted immediately, since no other client has to finish first.
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) {
  SmsSaveYourselfPhase2(conn);
}

// Die follows every save-done report, success or not, so "saved" always comes before "die".
void SaveYourselfDone(SmsConn conn, SmPointer, Bool success) {
  Say(success ? "saved 1" : "saved 0");
  SmsDie(conn);
  Say("die");
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(conn);
  SmsCleanUp(conn);
  // Shutdown negotiation is turned off so that IceCloseConnection closes the connection at once
  // instead of asking the other side.
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  g_client = nullptr;
  g_closed = true;
  Say("closed");
}

// Properties are not kept; what SMlib handed over is only freed.
void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
  std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

// Always answers with an empty property list.
void GetProperties(SmsConn conn, SmPointer) {
  SmsReturnProperties(conn, 0, nullptr);
}

// Each newly connecting client replaces g_client. Returning 1 accepts the connection, with every
// callback enabled in the mask.
Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
  g_client = conn;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  cb->register_client.callback = RegisterClient;
  cb->interact_request.callback = InteractRequest;
  cb->interact_done.callback = InteractDone;
  cb->save_yourself_request.callback = SaveYourselfRequest;
  cb->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  cb->save_yourself_done.callback = SaveYourselfDone;
  cb->close_connection.callback = CloseConnection;
  cb->set_properties.callback = SetProperties;
  cb->delete_properties.callback = DeleteProperties;
  cb->get_properties.callback = GetProperties;
  return 1;
}

// Accepts every host, both for session setup and for ICE host-based authentication.
Bool AnyHost(char*) {
  return True;
}

}  // namespace

int main() {
  char error[256] = "";
  if (!SmsInitialize("tiny-session-manager", "1.0", NewClient, nullptr, AnyHost, sizeof error,
                     error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  // Listens on every transport ICE offers. Count is the number of listeners, each with its own
  // descriptor.
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], AnyHost);
  // The listeners' network IDs joined into the one address a client needs.
  char* address = IceComposeNetworkIdList(count, listeners);
  std::printf("SESSION_MANAGER=%s\n", address);
  std::fflush(stdout);
  std::free(address);

  std::vector<IceConn> connections;
  std::string input;
  while (!g_closed) {
    // Rebuilt on every round because connections change. The order is listeners, then connections,
    // then standard input, and k walks the same order.
    std::vector<pollfd> fds;
    for (int i = 0; i < count; ++i)
      fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    for (IceConn c : connections) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    fds.push_back({STDIN_FILENO, POLLIN, 0});
    // A minute without activity, or a poll error, ends the program.
    if (poll(fds.data(), fds.size(), 60000) <= 0) break;
    size_t k = 0;
    for (int i = 0; i < count; ++i, ++k) {
      if (!(fds[k].revents & POLLIN)) continue;
      IceAcceptStatus status;
      IceConn c = IceAcceptConnection(listeners[i], &status);
      if (!c) continue;
      // Messages are processed until ICE setup ends in accepted or rejected, and only accepted
      // connections are kept.
      while (IceConnectionStatus(c) == IceConnectPending)
        if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError) break;
      if (IceConnectionStatus(c) == IceConnectAccepted)
        connections.push_back(c);
      else
        IceCloseConnection(c);
    }
    const size_t firstConnection = k;
    std::vector<IceConn> gone;
    for (size_t j = 0; j < connections.size(); ++j, ++k) {
      // POLLHUP is included, so a hung-up connection is still read and its I/O error found.
      if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
      if (IceProcessMessages(connections[j], nullptr, nullptr) == IceProcessMessagesIOError)
        gone.push_back(connections[j]);
    }
    (void)firstConnection;
    for (IceConn c : gone) {
      for (size_t j = 0; j < connections.size(); ++j)
        if (connections[j] == c) connections.erase(connections.begin() + static_cast<long>(j));
      // A client whose connection failed without a proper close is reported as closed too.
      if (g_client && SmsGetIceConnection(g_client) == c) {
        g_client = nullptr;
        g_closed = true;
        Say("closed");
      }
    }
    if (fds[k].revents & (POLLIN | POLLHUP)) {
      char buffer[256];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      // End of input or a read error ends the program.
      if (n <= 0) break;
      input.append(buffer, static_cast<size_t>(n));
      // Input accumulates until "shutdown" and a newline arrive, across any number of reads. It is
      // not cleared while no client is connected.
      if (input.find("shutdown\n") != std::string::npos && g_client) {
        input.clear();
        // A local save, with shutdown set, any interaction style allowed, and not fast.
        SmsSaveYourself(g_client, SmSaveLocal, True, SmInteractStyleAny, False);
      }
    }
  }
  return 0;
}
