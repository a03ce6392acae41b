// placeholder until the shell toolbox lands
