/*$state("running") = 0U;**/
