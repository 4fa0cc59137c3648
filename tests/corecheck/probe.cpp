// Defines a function that takes nothing and always returns 0.
int probe() { return 0; }
