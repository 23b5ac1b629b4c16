#include "qt_test_environment.h"

#include <QApplication>
#include <QTest>
#include <optional>

#include "platform/qt/qt_backend.h"
#include "settings_sandbox.h"

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    sandbox_.emplace();
    backend_ = CreateQtBackend("runetab");
  }

  void TearDown() override {
    backend_.reset();
    sandbox_.reset();
  }

  TBackend& Backend() { return *backend_; }

 private:
  std::optional<SettingsSandbox> sandbox_;
  std::unique_ptr<TBackend> backend_;
};

TQtEnvironment* const environment =
    static_cast<TQtEnvironment*>(::testing::AddGlobalTestEnvironment(new TQtEnvironment));

}  // namespace

TBackend& QtTestBackend() { return environment->Backend(); }

QtFormTest::QtFormTest() {
  app_.SetTitle("ASCII Runetab - 32 bit");
  app_.CreateForm(form_);
  form_->FocusFirst();
  Window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
}

QtFormTest::~QtFormTest() = default;

QWidget* QtFormTest::Window() const {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("Fixture")) return widget;
  }
  return nullptr;
}
