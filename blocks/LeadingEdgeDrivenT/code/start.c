if (/*$state("resetOnStart")*/ resetOnStart /**/) {
	/*$state("state")*/ state /**/ = 0;
}
