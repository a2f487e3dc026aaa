// The recovery of the payroll establishments into CET_ETABLISSEMENT: the establishments of the payroll database
// "D_PAIE" + year of the payroll dossier (opened under DB_RECUP_PAIE with the payroll structure, through the
// dossier's guarded opening), their identity copied by code ("Mettre à jour": the rows found rewritten, their
// amounts kept, the others appended; "Ecraser": the table holding the payroll establishments alone).
//
// Nothing is deleted or written before the payroll base has opened and every one of its rows has been read and
// checked; the deletion and the copy then go in one write block of the revision base, so that a failure midway
// leaves the establishments as they were. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TEtablissementPaie {
  std::string Code, RaisonSociale, NumVoie, NatVoie, Hameau, Cplt, Postal, Bureau, Siren, Nic, APE;
};

// "Il n'existe aucune donnée de paie pour le millésime %s et le dossier %s".
std::string MessageSansPaieCET(int32_t Annee, const std::string& DossierPaie);
// Whether the payroll database of the year exists for the open firm and the payroll dossier.
bool PaieExisteCET(int32_t Annee);
// Whether a payroll database exists in one of the calendar years of the exercise (the "Récup paie" button).
bool PaieExerciceCET();
// The payroll establishments of the year: EGestion "Erreur de connexion à la base %s !" (the file) when the base does
// not open, "Code établissement de paie incorrect : "%s" !" for an empty code or one longer than 4 characters,
// "Code établissement de paie en double : "%s" !" for a code held twice.
std::vector<TEtablissementPaie> LireEtablissementsPaie(int32_t Annee);
// Copies them in one write block (Ecraser: every establishment deleted first).
void EcrireEtablissementsPaie(const std::vector<TEtablissementPaie>& Etablissements, bool Ecraser);
// The recovery for the year of DateRecup: the information message when the year has no payroll base (nothing
// changed), else empty once copied.
std::string RecupererEtablissementsPaie(TDateTime DateRecup, bool Ecraser);

}  // namespace kel
