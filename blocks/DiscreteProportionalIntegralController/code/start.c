vn_deltaT_reset(&vn_deltaT0, &(/*$state("stamp")*/ stamp /**/));
