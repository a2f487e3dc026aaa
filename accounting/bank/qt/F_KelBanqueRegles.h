// The split rule windows of the statement integration settings on Qt 6 Widgets: "Paramétrage des règles" for
// the commission and gross kinds (TFormKelBanqueRegles) and for the keyword kind (TFormKELBanqueRegle4). They
// only edit values: the settings window fills their properties, shows them, and on OK reads the properties
// back into KEL_PARAM_REG_PARAM. A ";" typed in a keyword or label is read back as "£¤" (ParamKELBanque.h).
// Main thread only.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "accounting/bank/ParamKELBanque.h"
#include "accounting/qt/EditCompte.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormKelBanqueRegles : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKelBanqueRegles(QWidget* Parent = nullptr);
  // Shows the window for the kind; true when closed with OK.
  bool AfficherFeuille(TRegles Regle);

  // The properties, in their stored form (see the file comment).
  TParamRegle Parametres() const;
  void SetParametres(const TParamRegle& P);

  QLineEdit* EditMotCleC;
  QLineEdit* EditMotCleB;
  QComboBox* ComboBoxZoneRecherche;
  QLineEdit* EditLibelle;
  TEditCompte* EditCompte;       // with an open dossier: an existing, non-collective account, with its list
  QLineEdit* EditCompteSansDos;  // without: typed freely
  QPushButton* ButtonSelectCompte;
  QComboBox* ComboBoxSeparateur;
  QLabel* RTFLabelExplication;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void done(int Resultat) override;

private:
  void SelectionnerCompte(QLineEdit* Edit);
  QLineEdit* EditCompteUtilise() const;
  TRegles Fregle = re0;
};

class TFormKELBanqueRegle4 : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueRegle4(QWidget* Parent = nullptr);
  bool AfficherFeuille();

  TParamRegle4 Parametres() const;
  void SetParametres(const TParamRegle4& P);

  QLineEdit* EditMotCle[5];
  QLineEdit* EditLibelle[5];
  TEditRacine* EditCompte[5];  // account roots
  QPushButton* ButtonSelectCompte[5];
  QComboBox* ComboBoxZoneRecherche;
  QComboBox* ComboBoxSeparateur;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void done(int Resultat) override;
};

// The separator of the list's item (0 "Virgule ou point" empty, 1 ",", 2 ".", 3 a blank) and back.
std::string SeparateurItem(int Item);
int ItemSeparateur(const std::string& Separateur);
// The account chooser of the windows over the open dossier's non-collective accounts ("Sélectionner un
// compte", on Depart; with AvecIgnorer the entry "#IGNORER", "Ignorer la ligne", first): the chosen code, or
// empty when cancelled or without an open dossier.
std::string ChoisirCompteNonCollectif(const std::string& Depart = "", bool AvecIgnorer = false);

}  // namespace kel
