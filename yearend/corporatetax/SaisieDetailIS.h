// The detail entry behind one box of the forms 2058-A and 2033-B, without its window: the accounts of the box's
// grouping with their computed amounts and the lines entered beside them or on their own, in TMP_DETAIL_IS of
// the temporary database (TableDetailIS.h); the rules of a line (sub-box of boxes "WQ" and "XG", rate of box
// "XA"), the rate shares of box "XA", the deficit check, and the close that stores the entered lines in
// IMPOT_SOCIETE, the box amount and its sub-box totals in the extra-accounting store, and for boxes "WQ" and
// "XG" the box's detail file. Main thread; one box at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationES;

struct TLigneDetailIS {
  int32_t VreNum = 0;
  std::string Compte, Intitule;
  Currency N = MontantNonRenseigne, MtSaisie = MontantNonRenseigne;
  std::string CodeEC;
  int32_t TauxXA = -1;  // -1: none
};

// The rate shares of box "XA".
struct TPartsXA {
  Currency Taux1, Taux5, MontantXA, MontantZ7;
};

class TSaisieDetailIS {
public:
  static constexpr const char* NomTable = "TMP_DETAIL_IS";

  TGenerationES* GenES = nullptr;
  std::string RegCode, Ref, Etat;
  Currency BeneficeN;
  bool AffBtnRecupDef = false;
  bool AffPanelXA = false;
  // The leased-rent panel shown, as line 249 of 2033-B or box RB of 2058-A: its amount "BIC_2058A_RB", read by
  // Ouvrir from the cell the close writes it back to.
  bool AffPanel249 = false;
  bool AffPanelRB = false;
  bool PanelLoyers() const { return AffPanel249 || AffPanelRB; }
  Currency MontantRB = MontantNonRenseigne;

  // Builds the box's detail table (the stored lines merged); the errors of a missing grouping pass on.
  void Ouvrir();
  // The group "2058 A bis " of box XA is offered (set by Ouvrir).
  bool Groupe2058ABis() const { return FGroupe2058ABis; }

  std::vector<TLigneDetailIS> Lignes() const;
  // A new entered line numbered after the last one; its number.
  int32_t AjouterLigne(const std::string& Intitule = "");
  // Writes the line's label, entered amount, sub-box and rate under the box's rules (NormaliserCodeEC,
  // NormaliserTaux).
  void EcrireLigne(const TLigneDetailIS& Ligne);
  // Deletes an entered line; false for a line with an account (nothing deleted).
  bool SupprimerLigne(int32_t VreNum);

  // The sub-box of a line of box Ref: upper case, kept only when the box offers it; "" for other boxes.
  static std::string NormaliserCodeEC(const std::string& Ref, const std::string& Code);
  // The rate of an "XA" line: 0, 1 or 5, anything else 0.
  static int32_t NormaliserTaux(int32_t Taux);
  // The profit deficits may be imputed on: up to 1 000 000, plus half of what lies above.
  static Currency BeneficeImputable(Currency Benefice);

  Currency TotalCalcule() const;
  // MontantNonRenseigne when no line.
  Currency TotalSaisi() const;
  TPartsXA PartsXA() const;
  // The box amount the calling form reads: for "XA" its amount after the shares when neither blank nor 0, else
  // the entered total (possibly blank).
  Currency Resultat() const;
  // The question of the deficit check before closing ("" when there is none to ask).
  std::string QuestionDeficits() const;

  // Whether the line "Déficits antérieurs imputés" is there; RecupererDeficits replaces it by a line of the
  // deficits of grouping "BIC_2058B_K4" for the exercise (an engine of its own, into TMP_IS_DEFICIT);
  // EGestion "Regroupement "%s" non trouvé !" when the grouping is not computed.
  bool LigneDeficitsPresente() const;
  void RecupererDeficits();

  // Stores the lines, the box values and, for "WQ" and "XG", the detail file.
  void Enregistrer();

private:
  void EcrireValeursCase();
  void EcrireFichierDetail();
  bool FGroupe2058ABis = false;
};

}  // namespace kel
