// App_Init: the one-shot set-up of the global services, run when the splash scene enters:
// the click sound and the line-clear sound sequence, the ads facade, the debug flag and
// the language with its string table.
#pragma once

class App_Init {
public:
    App_Init() = default;
    ~App_Init() = default;

    static void init();
};
