#pragma once
// quorvel-words as a separate program: run to its end, or left running and
// paused just before it renames its new word file into place (with the word
// file's lock held), so that a test can race the game or another tool
// against that moment without guessing at timing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <functional>

inline const QString kTool = QStringLiteral(QUORVEL_BIN_DIR "/quorvel-words");

struct ToolRun {
  int exitCode;  // -1 when the tool did not end by itself
  QString out, err;
};

inline ToolRun Tool(const QStringList& args,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                    const QString& program = kTool, std::function<void()> inChild = {}) {
  QProcess tool;
  tool.setProcessEnvironment(env);
  if (inChild) tool.setChildProcessModifier(inChild);
  tool.start(program, args);
  if (!tool.waitForFinished(60000)) return {-1, {}, tool.errorString()};
  return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
          QString::fromUtf8(tool.readAllStandardOutput()),
          QString::fromUtf8(tool.readAllStandardError())};
}

inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

inline QByteArray Record(const QByteArray& word) {
  QByteArray rec(15, '\0');
  rec[0] = static_cast<char>(word.size());
  for (int i = 0; i < word.size(); ++i) rec[i + 1] = word[i];
  return rec;
}

// The tool left running. With pause set it stops before each rename of a
// new word file until Continue().
class RunningTool {
 public:
  // pauseAt names where it stops instead: "QUORVEL_TEST_PAUSE_AFTER_LOCK"
  // stops once the word file is held and its size known, before it is read.
  RunningTool(const QStringList& args, bool pause,
              const char* pauseAt = "QUORVEL_TEST_PAUSE_BEFORE_RENAME") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (pause) env.insert(pauseAt, "1");
    tool_.setProcessEnvironment(env);
    tool_.setReadChannel(QProcess::StandardError);
    tool_.start(kTool, args);
  }
  ~RunningTool() {
    if (tool_.state() != QProcess::NotRunning) {
      tool_.kill();
      tool_.waitForFinished(60000);
    }
  }
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  // Waits until the tool says `text` on its standard error, after what it
  // said before; false when it ends (or a minute passes) first.
  bool WaitToSay(const QString& text) {
    for (;;) {
      err_ += QString::fromUtf8(tool_.readAllStandardError());
      const qsizetype at = err_.indexOf(text, heard_);
      if (at >= 0) {
        heard_ = at + text.size();
        return true;
      }
      if (tool_.state() == QProcess::NotRunning || !tool_.waitForReadyRead(60000)) {
        err_ += QString::fromUtf8(tool_.readAllStandardError());
        return err_.indexOf(text, heard_) >= 0;
      }
    }
  }
  bool WaitForPause() { return WaitToSay(QStringLiteral("paused before renaming")); }
  bool WaitForPauseAfterLock() { return WaitToSay(QStringLiteral("paused after locking")); }
  bool WaitUntilWaitingForTheLock() { return WaitToSay(QStringLiteral("is in use; waiting")); }
  void Continue() {
    tool_.write("\n");
    tool_.waitForBytesWritten(60000);
  }
  // Its exit status once it has ended; -1 when it did not end by itself.
  int Finish() {
    tool_.closeWriteChannel();
    if (!tool_.waitForFinished(60000)) return -1;
    err_ += QString::fromUtf8(tool_.readAllStandardError());
    return tool_.exitStatus() == QProcess::NormalExit ? tool_.exitCode() : -1;
  }
  const QString& Err() const { return err_; }

 private:
  QProcess tool_;
  QString err_;
  qsizetype heard_ = 0;
};
