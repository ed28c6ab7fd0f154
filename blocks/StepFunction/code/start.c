if (/*$state("resetOnStart")*/ resetOnStart /**/) {
	/*$state("counter")*/ counter /**/ = 0.0;
	/*$state("intervalCounter")*/ intervalCounter /**/ = 0u;
}
