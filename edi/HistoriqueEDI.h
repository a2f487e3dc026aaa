// Three small services of the EDI procedures: the move of a filed file into the history sub-folder of its
// kind under a time-stamped name, the countries of the French tax territory by zone, and the dossier's tax
// obligation references (table ROF of the dossier's accounting database).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Kind of a generated filing or of a portal return; its ordinal (0 to 23) is the kind byte of the JeDeclare
// portal library. tgeAutre, beyond them, names a file without a kind.
enum TTypeGenerationEDI : uint8_t {
  tgeEDITDFC, tgeEDITVA, tgeDUCS, tgeDADSU, tgeDUE, tgeDEB, tgeDRP, tgeReleveBanque, tgeFactures, tgeCompteCampagne,
  tgeArchive, tgeDNA, tgeEDIPAYE, tgeMUTUELLE, tgeCommandeArchive, tgeEDIREQUETE, tgeEDIDSI, tgeFluxDep, tgeFluxBis,
  tgeFactureVente, tgeFactureAchat, tgeDN_AC_AE, tgeDSN, tgeEDIPART, tgeAutre
};

// "Historique/TVA" and the others of the table; empty for a kind without history folder.
std::string SousRepertoireHistorique(TTypeGenerationEDI TypeGeneration);
// Creates the folder and its parents; raises EGestion when it cannot be made.
void CreerRepertoireSiAbsent(const std::string& Repertoire);
// Copies the file, without overwriting, to <its folder>/<sub-folder>/#yyyymmddhhnn-<name> (a bank statement
// one level further, in the year and month of its last change, "2023_12"), then deletes the source. True and
// Chemin the new path once moved; false, and Chemin still the source, when the copy failed (a file of that
// name already moved in the same minute, a source that cannot be read): the file stays where it was.
bool DeplacerFichierHistorique(std::string& Chemin, TTypeGenerationEDI TypeGeneration, TDateTime Maintenant);
bool DeplacerFichierHistorique(std::string& Chemin, TTypeGenerationEDI TypeGeneration);
// Zone 1 metropolitan France ("FR" and ""), 2 overseas departments, 3 overseas collectivities and Monaco, 0 or
// 4 all of them; the code compared exactly.
bool CodePaysFrance(const std::string& Code, int32_t Zone);
// The dossier's reference of a kind of tax ("TVA", "IS", ...); empty without a row.
std::string LireReferenceObligationFiscale(const std::string& TypeROF);
// Stores the reference, creating the row of the kind when missing.
void EcrireReferenceObligationFiscale(const std::string& TypeROF, const std::string& Valeur);

}  // namespace kel
