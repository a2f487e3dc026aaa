// "Ajouter Tiers" (TFormAjoutTiersPan) on Qt 6 Widgets: the third party proposed from the SIREN of a document
// over dossier/admin/AjoutTiers.h: the companies the register lists, the account proposed from the name, the
// edits of the account and the third party, the intra-EU number in France or abroad, where the third party is
// recorded; OK records the account and the third party and gives back the account code. Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "dossier/admin/AjoutTiers.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAjoutTiersPan : public TFicheBDD {
  Q_OBJECT
public:
  // Api: the register's client (null: web mode in company access, else component mode).
  explicit TFormAjoutTiersPan(std::unique_ptr<TKELInfoApiEntreprise> Api = nullptr, QWidget* Parent = nullptr);
  ~TFormAjoutTiersPan() override;

  // The account code of the third party after OK, empty otherwise.
  std::string AfficherFeuille(const std::string& Siren, bool ModeAchat, double Taux, const std::string& Telephone,
                              const std::string& Mail, const std::string& NomCompte, const std::string& NumIntracomROXA);
  // The same filling, the window shown without its own event loop.
  void Preparer(const std::string& Siren, bool ModeAchat, const std::string& Telephone, const std::string& Mail,
                const std::string& NomCompte, const std::string& NumIntracomROXA);
  const TInfosTiers& Tiers() const { return FTiers; }
  void OK();
  void QuitterCompte();
  // The search button of the account edit: the supplier or customer accounts, the one chosen validated as on
  // leaving the edit.
  void ChoisirCompte();
  // The associated account left: an account of the chart taken, an empty one left empty, a code absent from
  // the chart created through the account window (its code taken on OK, the edit emptied otherwise).
  void QuitterCompteHT();
  // "..." beside it: the candidate accounts of the purchase or sale, the one chosen validated as on leaving.
  void ChoisirCompteHT();
  void PrendreEntreprise(int Indice, bool Proposer);
  // The "France" key left: the intra-EU number of the SIREN shown with the key typed (not a number: the
  // computed key).
  void QuitterCle();
  // The SIREN left with a new value: its intra-EU number computed, the register asked, the first company taken.
  void QuitterSiren();
  // The third party as the caller gave it, shown again (once: the caller's copy is emptied).
  void ButtonTiersPotentielClick();
  // The candidate table of the associated account (its filter follows purchase or sale).
  TKELTable* TableCandidats() const { return FTableCandidats.get(); }

  QLabel* LabelBandeau;
  QLineEdit *EditCompte, *EditIntitule, *EditCompteHT, *EditRS, *EditAdresse, *EditCP, *EditVille, *EditTel, *EditMail,
      *EditSiren, *EditZone, *EditNic, *EditNumero, *EditCle, *EditIntracomAutre;
  QLabel* LabelSirenFrance;
  QRadioButton *RadioFrance, *RadioAutres, *RadioDossier, *RadioCommun;
  QTableWidget* GrilleTiers;
  QPushButton *BtnFermer, *BtnOK, *BtnChercheCompte, *BtnCompteHT;

protected:
  void KeyDown(QKeyEvent* Event) override;

private:
  void Rechercher(bool PrendrePremier);
  void Afficher();
  void AfficherIntracom();
  void LireEdits();
  void DefinirFiltres();

  std::unique_ptr<TKELInfoApiEntreprise> FApi;
  TInfosTiers FTiers, FTiersPotentiel;
  bool FModeAchat = true;
  std::string FRacine = "F", FSirenOrigine, FNumIntracomROXA;
  TArrayOfInfosEntreprise FDossiers;
  bool FServiceEchoue = false;
  std::unique_ptr<TKELTable> FTableCompte, FTableCandidats, FTableComptesTiers;
  bool FDansCompteHT = false;  // the account window takes the focus: its leaving is not a second one
};

}  // namespace kel
