// "Paramétrage des comptes de tiers et des comptes HT" (TFormParamComptesHT): the VAT settings of every account
// at once (pre-tax account, VAT code, reverse charge, VAT on debits or receipts, CA3 and CA12 pre-tax lines),
// with the columns an account may not take locked, F7 copying the previous row's value, a search field and the
// closing check; "Assignation code TVA" (TFormAffectationTVA) gives a code to every account under a root. Their
// rules are vat/settings/ParamComptesHT.h's. Created once through the form registry, shown modally; the caller
// reads ModificationsEffectuees. Cells: the ellipsis (or F4) of "Compte HT" opens the chart under the allowed
// roots, of "Code TVA" the codes; a click on "HT" a customer's or supplier's alternative pre-tax accounts; "IC" is
// a check box a blank or a double click toggles; "DE", "CA3" and "CA12" have pick lists; what an account may not
// take is painted silver. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"
#include "vat/settings/ParamComptesHT.h"

namespace kel {

class TFormParamTVA;

class TFormAffectationTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormAffectationTVA(QWidget* Parent = nullptr);
  int ShowModal();

  QLineEdit* EditRacine;
  QComboBox* ComboCodeTVA;
  QLineEdit* EditCA3;
  QLineEdit* EditCA12;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;
};

class TFormParamComptesHT : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamComptesHT(QWidget* Parent = nullptr);
  ~TFormParamComptesHT() override;

  int ShowModal();
  bool ModificationsEffectuees() const { return FModificationsEffectuees; }
  TKELTable& TableCompte() { return *FTable; }

  TDBGrid* DBGridComptes;
  QLineEdit* EditRecherche;
  QCheckBox* CheckBoxDesactives;
  QPushButton* BitBtnAffecter;
  QPushButton* BitBtnParamTVA;
  QPushButton* BitBtnEdition;
  QPushButton* BitBtnFermer;
  void Rechercher(const std::string& Texte);
  void Dupliquer();
  void ChoisirCompteHT();
  void ChoisirCodeTVA();
  void Affecter();
  void ParametrerCodesTVA();
  void Editer();
  // A customer's or supplier's alternative pre-tax accounts (the window of the chart's accounts).
  void ComptesHTMultiples();
  // "IC" toggled where the account may take it.
  void BasculerIC();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TCompteHT CompteCourant() const;
  void AppliquerVerrous();
  void AvantPost();
  void Fermeture(bool& Fermer);

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  TRacinesComptesHT FRacines;
  bool FModificationsEffectuees = false;
};

// The program's windows, made once through the form registry (CreerFiches) by their first caller.
extern TFormAffectationTVA* FormAffectationTVA;
extern TFormParamComptesHT* FormParamComptesHT;

}  // namespace kel
