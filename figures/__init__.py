"""Makes the pictures of the manual and the README from the built product. Run it with `make figures`."""
