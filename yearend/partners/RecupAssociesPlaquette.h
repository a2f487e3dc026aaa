// The first-use recovery of the partner register from the values the booklet already holds: the partner blocks of
// the 2065-bis lists ("S65PM", "S65PP", "65PM", "65PP") and the 2561 values ("2561°"), grouped by their row number,
// each group becoming a partner marked "31/65" unless it has no name or the register holds it already. Run on the
// open dossier (DB_D_COMPTA), the titles on the booklet base (DB_C_PLAQVR), the countries on the commons.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TContexteAssocies;

// One partner being read in.
struct TAssocieRecupere {
  std::string FJur, Rs, Pre, Mar, Jf, Sir, Nav, Cplt, Cp, Bur, Pays, Dep, Cop, Pan;
  // Read from the client file only.
  std::string Spi, Mail, Tel, Fax, Insn;
  Currency NBPart;
  int32_t Nuv = 0;
  TDateTime Nai = 0;
};

// The question of the first use, its form reference by the dossier's chart and taxation.
std::string MsgPremiereUtilisationAssocies(const TContexteAssocies& Contexte);
// A 2561 birth date: its text without "/", 8 digits read year first, else day first; 0 when neither is a date.
TDateTime DateNaissance2561(const std::string& Texte);
// The EDI_TFJ code of a title's label (upper case without accents, "MR" read "M", "MLLE" "MLE"); empty when none.
std::string CodeTitreEDI(const std::string& Libelle);
// The EDI_PAYS code of a country's label (upper case without accents); empty when none.
std::string CodePaysEDIAssocie(const std::string& Libelle);
// No partner with this name, first name and maiden name.
bool AssocieAbsent(const std::string& Rs, const std::string& Pre, const std::string& Jf);
// Writes the partner of a group of the kind ('P' natural person, 'M' legal entity); false when it was dropped.
bool CreerAssocieRecupere(TAssocieRecupere Associe, char Type);
// The three families read in turn; the number of partners created.
int32_t RecupererAssociesPlaquette();

}  // namespace kel
