#pragma once
// Small bridge from the services (message boxes, help) back to the
// application object, so that services need no knowledge of forms.
// TApplication fills these in when it is created.

#include <functional>
#include <string>

struct AppHooks {
  // The application's title: the caption of plain message boxes.
  std::function<std::string()> Title;
  // Called before a modal message box opens and after it closed; the
  // application uses them to keep and restore its own active form.
  std::function<void()> ModalBoxOpening;
  std::function<void()> ModalBoxClosed;
  // The main window's top-level QWidget, as a QWidget* in a void* (for parenting
  // the help viewer); may be empty.
  std::function<void*()> MainWindowWidget;
  // The top-level QWidget of the form a message box that is opening belongs
  // to (the active one), in the same way; may be empty.
  std::function<void*()> BoxOwnerWidget;
};

AppHooks& GetAppHooks();
