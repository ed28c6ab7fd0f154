/*$state("running") = 1U;**/
