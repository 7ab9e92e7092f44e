#!/usr/bin/perl
# Parses a GEDCOM file with the Gedcom module (read only, no validation)
# and prints the number of individuals; nothing is converted or written.
#   perl gedcom.pl FILE
use strict;
use warnings;
use Gedcom;

my $ged = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
my @individuals = $ged->individuals;
print scalar(@individuals), " individuals\n";
