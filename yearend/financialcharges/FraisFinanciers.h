// The financial-charges add-back ("Réintégrations des Frais Financiers") without windows: the working rows of the
// four categories (F charges, E owner's accounts, B overdrafts, P loans) read from the accounting over the start of
// the exercise to the revision date, the user's decisions kept in FRAISFI (manual lines, exclusions, the negative
// opening balance "A"), the running balances and day numbers, the averages and the amount to add back. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One working row. Nbr is a whole number (balance x days).
struct TLigneFraisFi {
  int32_t Code = 0;  // row identity, in loading order
  char Typ = 'F';
  TDateTime Date = 0;
  std::string Cpt, Lib, Sel;  // Sel "S": excluded from its category
  Currency Deb, Cre, Sld;
  int32_t NbJ = 0;
  int64_t Nbr = 0;
  int32_t LeCode = 0;
  int32_t RecMens = 0;
  bool DeLaCompta() const { return LeCode != 0 || RecMens != 0; }
};

// The amounts of the window and the explanation line.
struct TResultatFraisFi {
  Currency Frais, Expl, Banq, Empr, Calcul, Reint;
  std::string Explication;
};

// The roots text of a category ("F", "E", "B", "P") and its method (0 detailed, 1 monthly; F always 0): the
// dossier's setting, else the firm's of the dossier's chart.
std::string RacinesFraisFi(char Typ, bool NPC);
int32_t MethodeFraisFi(char Typ, bool NPC);
// " AND (...)" over Colonne (LIGNE_ECRITURE.CPT_CODE by default) for the category's roots; blank roots are
// skipped, and a category without any root selects no account.
std::string ConstruireFiltreRacines(char Typ, bool NPC, const std::string& Colonne = "LIGNE_ECRITURE.CPT_CODE");
// Removes from FRAISFI the manual rows out of the period, the excluded monthly records out of the days the monthly
// rows can carry, and the exclusions of entry lines that no longer exist. Progress (may be empty) receives, for
// each row examined, the text of its check.
void NettoyerFRAISFI(const std::function<void(const std::string&)>& Progression = {});
// The deduction of the store's "A" rows.
Currency ADeduire();

class TCalculFraisFinanciers {
public:
  // Cleans the store, loads E, B, P (each with its method) then F, applies the store and computes E, B, P.
  // Progress (may be empty) receives the texts of the store's checks.
  void Preparer(const std::function<void(const std::string&)>& Progression = {});
  void ChargerMouvements(char Typ, int32_t Methode, bool NPC);
  void AppliquerFRAISFI();
  void CalNbrExpBanEmp(char Typ, int32_t DetMens);
  Currency CalculMoyenne(char Typ) const;
  Currency CalculFrais() const;
  TResultatFraisFi CalculerReintegration() const;
  // Appends a row (a manual one of the detail window) under a new code; its code.
  int32_t AjouterLigne(TLigneFraisFi L);

  bool NPC = false;
  std::vector<TLigneFraisFi> Lignes;

private:
  int32_t FDernierCode = 0;
  void Ajouter(TLigneFraisFi L);
};

}  // namespace kel
