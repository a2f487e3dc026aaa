// The rules of the statement integration settings and of the split rule windows, without windows: the check of
// an allocation rule before it is posted (accounts completed or refused, a rule that already exists), the day
// pairing, the auxiliary-account convention of the account column, the copy of a firm rule to the dossier, and
// the split parameters as the windows read and write them ("£¤" for a ";" typed in a keyword or label).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounting/bank/D_KELBank.h"

namespace kel {

// "£¤" in place of every ";" (stored form) and back (shown form).
std::string EncoderPointVirgule(const std::string& Texte);
std::string DecoderPointVirgule(const std::string& Texte);

// The split parameters of kinds 1 to 3 and of kind 4, and their stored text (fields joined with ";").
struct TParamRegle {
  std::string MotCleC, MotCleB, ZoneRecherche, Libelle, Compte, Separateur;
  static TParamRegle Lire(const std::string& RegParam);
  std::string Ecrire() const;
};
struct TParamRegle4 {
  std::string ZoneRecherche, MotCle[5], Lib[5], Cpt[5], Separateur;
  static TParamRegle4 Lire(const std::string& RegParam);
  std::string Ecrire() const;
};
// The refusals of the split windows' OK, each followed by a line break; empty when the values are accepted.
std::string ControlerParamRegle(TRegles Regle, const TParamRegle& P);
std::string ControlerParamRegle4(const TParamRegle4& P);

// The character typed first in the account column with the firm's convention CAB_CPT09 (its first character):
// "0" (customer) and "9" (supplier) become "C0"/"F9", "F0"/"C9", "C"/"F" or "F"/"C"; other keys stay.
std::string ConventionAuxiliaire(char ValCpt0, char Touche);

// Where a rule's check failed: the message, and the column the focus goes to.
struct TRefusRegle {
  std::string Message, Colonne;
  bool Refuse() const { return !Message.empty(); }
};

// The row check of the settings window on the rule R of the firm table (Dossier false) or of the open
// dossier's (Dossier true); R's accounts and amount are completed in place; the rule's days paired. The
// duplicate search runs on the same table, among the rows whose code differs from R.Code.
TRefusRegle ControlerRegleBanque(TRegleBanque& R, bool Dossier);

// Copies the firm rule to the open dossier's table: the message shown ("La règle a bien été copiée !" or the
// refusal). True when a row was added.
bool CopierRegleAuDossier(const TRegleBanque& Regle, std::string& Message);

// Writes the rule into its table (a new row when its code is 0, which then takes the next code); its code.
int32_t EnregistrerRegleBanque(TRegleBanque& R, bool Dossier);

}  // namespace kel
