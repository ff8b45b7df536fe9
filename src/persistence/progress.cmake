# progress records library (records helper)
