// The dialog "Saisie d'une contrepartie": posts in one step a small entry that balances an amount left on an
// account (the account of origin, FCompte): the user chooses a journal, a counterpart account, labels,
// optionally a VAT code on a discount account (splitting the amount into net and VAT lines), and whether the
// caller's selected lines are lettered with the new line. "&Valider (+)" posts through the dialog's own entry
// generator, letters (in the caller's local generator when one is given, else in the base) and leaves the new
// entry's and line's codes. Made once through the form factory and kept: the last accounts used, per mode and
// per sign of the amount, are proposed again. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class IGenererEcriture;
class TBoutonRechercheCompte;
class TEditCompte;
class TEditDate;
class TEditListe;
class TEditMonnaie;
class TBoutonGED;

enum TTypeAppelContrepartie { tacAucun, tacRevGL, tacLettManu };

class TFormSaisieContrepartie : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormSaisieContrepartie(QWidget* Parent = nullptr);
  ~TFormSaisieContrepartie() override;

  std::string FCompte;
  Currency Montant() const { return FMontant; }
  // A positive amount in the debit edit, a negative one (as its absolute value) in the credit edit.
  void SetMontant(Currency Valeur);
  TDateTime DateContr() const;
  void SetDateContr(TDateTime Valeur);
  std::string Monnaie = "E";
  std::string LibelleContrepartie;
  bool Reinitialisation = true;
  bool Revision = false;
  std::vector<int32_t> ListeLE_CODEContre;
  TDictionnaireLeCodeDateLet DictionaryLCodeDateALet;
  std::weak_ptr<IGenererEcriture> GenEcritureLocal;
  std::string LettrePartielLocal;
  int32_t EcrCode = 0;
  int32_t LECode = -1;

  // True when the dialog closed with OK.
  bool AfficherFeuille(TTypeAppelContrepartie AppelDest);
  // "&Valider (+)".
  void BitBtnValiderClick();
  void EditCompteExit();
  void EditListeTVACodeExit();
  // The document button's link: the document linked to the entry once it is posted.
  void BoutonGEDSurApresLierDoc(int32_t DaaId);
  // The last counterpart accounts posted, by mode and sign.
  std::string DerCptLetDeb, DerCptLetCre, DerCptRevDeb, DerCptRevCre;

  QLineEdit* EditJournal;
  QPushButton* BoutonChoixJournal;
  QLabel* LabelJournal;
  TEditDate* MaskEditDate;
  QLineEdit *EditPiece, *EditFacture, *EditLibelle;
  TEditCompte* EditCompte;
  TEditListe* EditListeTVACode;
  TEditMonnaie *EditMonnaieDebit, *EditMonnaieCredit;
  QWidget* PanelTVA;
  QLineEdit *EditPieceTVA, *EditFactureTVA, *EditLibelleTVA;
  TEditCompte* EditCompteTVA;
  TEditMonnaie *EditMonnaieDebitTVA, *EditMonnaieCreditTVA;
  QCheckBox *CheckBoxEcrExt, *CheckBoxLettrage;
  QPushButton *BitBtnValider, *BitBtnAnnuler;
  TBoutonGED* BoutonGED;
  QLabel* LabelMessage;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void FormShow();
  bool EditJournalExit();
  void RemplirCodesTVA();
  void AjusterPresentation();
  void AfficherLigneTVA();
  // Leaving the VAT account: one other than the code's is questioned (Yes puts the code's back), then checked.
  void ControlerCompteTVA();
  bool FControleCompteTVA = false;
  void VentilerTVA();
  bool ControlerSaisie();
  // The entry check of an account edit (the journal and the date typed); a refusal is told and focuses it.
  bool ControlerCompte(TEditCompte& Edit);
  // "*" in an account edit: the code completed, created when missing, the main account's label taken.
  void CompleterCompte(TEditCompte& Edit);
  // "...": every journal offered with its last piece, its last period keyed and its lock date.
  void ChoisirJournal();
  // F6 in an account edit: the chooser of the non-collective accounts, its code put into that edit.
  void ChoisirCompte(TEditCompte& Edit);
  // F9 on the VAT code: the VAT chooser's code taken.
  void ChoisirTVA();
  void Refuser(const std::string& Message, QWidget* Focus);
  // "GED;<id>" on the posted entry in a piece-mode journal, on its balancing line otherwise.
  void LierDocumentContrepartie(const std::string& Journal);
  Currency TauxTVA(const std::string& Code) const;
  std::string CompteTVADuCode(const std::string& Code, bool Collectee) const;

  Currency FMontant;
  TTypeAppelContrepartie AppelProgOrg = tacAucun;
  std::vector<std::string> RacineEscompte;
  std::string CodeTVAAssocie, CompteTVAAssocie;
  TBoutonRechercheCompte* FRechercheCompte;
  int32_t FDaaId = -1;
};

// The program's one dialog, made by the form factory at its first use and kept.
TFormSaisieContrepartie& FormSaisieContrepartie();

}  // namespace kel
