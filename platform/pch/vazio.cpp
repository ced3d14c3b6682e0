// The precompiled headers' own targets compile this and nothing else.
