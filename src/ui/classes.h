#pragma once
// Every class the program's layouts may name, registered in one explicit
// call before the first layout is read (each window's constructor makes it;
// it is idempotent). Classes of the layers below join here: the platform's
// through RegisterControlClasses, the form-scaling component's next to it.
void RegisterProgramClasses();
