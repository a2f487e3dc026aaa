// (en construction)
