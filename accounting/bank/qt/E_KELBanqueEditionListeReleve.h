// The lists of the firm's statements: "Liste des relevés bancaires" in its simple form, one line per statement
// (TFormKELBanqueEditionListeReleve), and in its detailed form, one page per statement with its allocation
// lines (TFormKELBanqueEditionListRelDetail). Both read the store by the same criteria (state, period, dossier
// range; typed values reach SQL as quoted literals) into the work table TMP_REL_BQ of DB_TEMP. The simple list
// prints "aucun droit" in place of the balances of a dossier the collaborator may not open; the detailed one
// reads the lines by 200 statements per IN list and gives each statement without lines one row "Aucune
// ventilation pour ce relevé". Main thread only.
#pragma once

#include "ui/Couleurs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/bank/qt/PlacementEditionBanque.h"
#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TKELQuery;

class TEditionListeReleves : public TFicheBDDEdition {
public:
  explicit TEditionListeReleves(QWidget* Parent = nullptr);
  ~TEditionListeReleves() override;

  // The criteria: statements not transferred (else transferred ones), the period and the dossier range as typed
  // (empty: none).
  bool EnCours = true;
  std::string DateDeb, DateFin, DossDeb, DossFin;

  // Rebuilds the work table from the criteria and opens the report's rows, behind the wait window "Chargement des
  // relevés..."; whether there is one.
  bool ChargementEdition();
  TQuickRep& Rapport() { return FRapport; }

protected:
  // The work of ChargementEdition.
  virtual bool Construire() = 0;
  std::string Champ(const char* Nom) const;
  Currency Montant(const char* Nom) const;
  TDateTime Date(const char* Nom) const;
  // The selection's WHERE and ORDER BY after "FROM KEL_BANQUE".
  std::string Conditions() const;
  // The page header, its title lines and the footer; the column titles are the edition's.
  void Cadre(const char* TypeEdition, const std::vector<banque::TColonneBanque>& Colonnes);
  void Ouvrir(const std::string& Requete);

  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  TQRLabel *FSousTitre = nullptr, *FDossier = nullptr;
};

class TFormKELBanqueEditionListeReleve : public TEditionListeReleves {
public:
  explicit TFormKELBanqueEditionListeReleve(QWidget* Parent = nullptr);

protected:
  bool Construire() override;
};

class TFormKELBanqueEditionListRelDetail : public TEditionListeReleves {
public:
  explicit TFormKELBanqueEditionListRelDetail(QWidget* Parent = nullptr);
  // One statement listed alone; -1 for the criteria.
  int32_t CodeRel = -1;
  // The line group of the previous detail line and whether its band is tinted: the tint switches at each new
  // group so that a group's lines read together (group 0 of a statement prints on white).
  int32_t Lot = 0;
  bool Teinte = false;
  // The light tint of every other group ($FEFCFA, blue-green-red order).
  static constexpr TColor CouleurTeinte = 0xFEFCFA;

protected:
  bool Construire() override;
};

}  // namespace kel
