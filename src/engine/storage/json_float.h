#pragma once

/// The double whose shortest decimal form is the float's shortest one, so 0.1f is written as 0.1 and not
/// as 0.10000000149011612, and reads back as the same float. It does not depend on the locale.
double JsonFloat(float value);
