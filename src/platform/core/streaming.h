#pragma once
// Window layouts: a text form of a component tree.
//
//   object Form1: TForm1
//     Caption = 'Words'
//     Font.Style = [fsBold]
//     OnCreate = FormCreate
//     object lstboxLetters: TListBox
//       Items.Strings = (
//         'A')
//     end
//   end
//
// Reading sets csLoading on every component for the whole read, creates each
// child with the root as owner and its enclosing control as parent, binds named
// components to the root's published fields and events to its published
// handlers, then calls Loaded on every component. A malformed layout raises
// EReadError whose message names the line.

#include <functional>
#include <string>

#include "platform/core/classes.h"

// Reads the layout text into an existing root (its class must match the
// layout's top-level class name, or the layout's class must be one the root
// inherits from).
void ReadComponentText(TComponent* root, const std::string& text);
// Writes a component and what it owns as layout text.
std::string WriteComponentText(const TComponent* root);
// Reads a form's own layout, named layoutName in messages: each named object
// must have the root's published field of that name and each published field
// an object. Either fault, as every other, is an EReadError naming the layout
// and the line ("Form1.layout, line 12: ..."). Text read by ReadComponentText
// keeps an object without a field by name only.
void ReadFormLayout(TComponent* root, const std::string& text, const std::string& layoutName);
// Reads the embedded layout resource ":/layouts/<name>" (e.g. "Form1.layout")
// as the form's own layout.
void ReadComponentResource(TComponent* root, const std::string& name);

// How a child read from a layout is attached to the object that encloses it
// (a control to its parent control, a menu item to its menu or item): higher
// layers add hooks so that core needs no knowledge of controls or menus. Each
// hook returns true when it attached the child; hooks are tried in order.
using TLayoutParentHook = std::function<bool(TComponent* child, TComponent* enclosing)>;
void AddLayoutParentHook(TLayoutParentHook hook);
