#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QThread>
#include <unordered_map>

#include "platform/application.h"
#include "platform/os/x11/x11_alt_entry.h"
#include "platform/qt/accessible_roles.h"
#include "platform/qt/hint_style.h"
#include "platform/qt/key_filter.h"
#include "platform/qt/message_box.h"
#include "platform/qt/program_icon.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/screen_size.h"
#include "platform/qt/timer_host.h"
#include "platform/qt/view_factory.h"

namespace {

// A signal and the end of the desktop session take the way out that Quit takes.
void EndOrderly() {
  if (Application) Application->TerminateFromOutside();
}

class TQtBackend final : public TBackend {
 public:
  explicit TQtBackend(const char* programName);
  ~TQtBackend() override {
    altEntry_.reset();
    views_.clear();
  }

  void ComponentCreated(TComponent& component) override;
  void ComponentChanged(TComponent& component, TChange change) override;
  void ComponentDestroying(TComponent& component) override { views_.erase(&component); }
  TScreenSize ScreenSize() override;
  bool StartTimer(TTimer& timer, unsigned intervalMs) override { return timers_.Start(timer, intervalMs); }
  void StopTimer(TTimer& timer) override { timers_.Stop(timer); }
  void ShowMessageBox(const TMessageBox& box) override { ShowModalMessageBox(box); }
  void RunMessageLoop() override;
  void RequestQuit() override;

 private:
  TNativeView* Find(const TComponent* component) const;

  std::unique_ptr<QApplication> application_;
  TTimerHost timers_;
  TFormKeyFilter keys_;
  TQuitSignals quitSignals_{EndOrderly};
  std::unordered_map<const TComponent*, std::unique_ptr<TNativeView>> views_;
  // A quit request that came while no loop ran: the next loop ends before it starts.
  bool quitPending_ = false;
  // From the window's first show (just before the first loop) to the end of the program.
  std::unique_ptr<TX11AltEntry> altEntry_;
};

TQtBackend::TQtBackend(const char* programName) : application_(StartQtApplication(programName)) {
  // Hiding the window to change its frame must not end the program; only the quit request does.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window of the program shows it, the form's and the boxes'.
  QApplication::setWindowIcon(ProgramIcon());
  InstallAccessibleRoles();
  // Lets docks and taskbars match the window to its desktop entry: by the file's name on Wayland, by the window's
  // class (StartupWMClass there) on X11, whatever name the program was started by.
  QGuiApplication::setDesktopFileName(QStringLiteral(RUNETAB_APP_ID));
  QGuiApplication::setApplicationName(QStringLiteral("runetab"));
  QApplication::setStyle(new THintTimingStyle(QApplication::style()->name()));
  application_->installEventFilter(&keys_);
  QObject::connect(application_.get(), &QGuiApplication::commitDataRequest, application_.get(), EndOrderly);
}

void TQtBackend::ComponentCreated(TComponent& component) {
  std::unique_ptr<TNativeView> view =
      CreateNativeView(component, [this](const TComponent* other) { return Find(other); });
  if (view) views_[&component] = std::move(view);
}

void TQtBackend::ComponentChanged(TComponent& component, TChange change) {
  if (TNativeView* view = Find(&component)) view->Apply(change);
}

TNativeView* TQtBackend::Find(const TComponent* component) const {
  const auto found = views_.find(component);
  return found == views_.end() ? nullptr : found->second.get();
}

TScreenSize TQtBackend::ScreenSize() {
  const QScreen& screen = *QGuiApplication::primaryScreen();
  const QSize size = screen.geometry().size();
  const double scale = screen.devicePixelRatio();
  return {FittingScreenExtent(size.width(), scale), FittingScreenExtent(size.height(), scale)};
}

void TQtBackend::RunMessageLoop() {
  if (!altEntry_ && RunningWindowSystem() == TWindowSystem::X11) altEntry_ = TX11AltEntry::Start();
  if (!quitPending_) QApplication::exec();
  quitPending_ = false;
}

void TQtBackend::RequestQuit() {
  // Qt drops an exit asked for while no loop runs.
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(0);
  } else {
    quitPending_ = true;
  }
}

}  // namespace

std::unique_ptr<TBackend> CreateQtBackend(const char* programName) { return std::make_unique<TQtBackend>(programName); }
