/* The step of a running mean, kept compilable as it stands. */
void step(void) {
	/* @step */ /*$state("sum")*/ sum /**/ += /*$in("value")*/ value /**/;
	/*$state("count")*/ count /**/++;
	/*$out("mean")*/ mean /**/ = /*$state("sum")*/ sum /**/ / /*$state("count")*/ count /**/; /* step@ */
}
