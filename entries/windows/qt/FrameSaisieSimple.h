// The view of the simple entry: a frame of two pages, "Facture" (a purchase or sales invoice or credit note
// keyed in three steps: journal, header, lines) and "Banque/caisse" (the bank or cash slip's panels). One panel
// at a time is enabled; Enter moves to the next input and Escape goes back. It calls the controller and
// redisplays from the controller's notifications only. The current model (TModeleSaisieSimple::ModeleEnCours)
// is made by the window that holds the frame. Main thread.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "entries/windows/ControleurSaisieSimple.h"
#include "ui/Couleurs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kel {

class TDBGrid;
class TDbGridSaisie;
class TEditDate;
class TEditListe;
class TEditMonnaie;

enum TModeSaisie { msAVJournal, msAVTiers, msAVGrille, msTresoJournal, msTresoTiers, msTresoAjout, msTresoModif };

// What each mode enables and shows (object names of the frame's panels and step controls).
struct TEtatModeSaisie {
  std::vector<const char*> Panneaux;
  std::vector<const char*> Controles;
};
const TEtatModeSaisie& EtatModeSaisie(TModeSaisie Mode);

class TFrameSaisieSimpleContent : public QWidget {
  Q_OBJECT
public:
  explicit TFrameSaisieSimpleContent(QWidget* Owner);
  ~TFrameSaisieSimpleContent() override;

  // A new controller; the VAT and due-date settings of the dossier; the first step of the page shown.
  void Init(bool EstPilotee);
  TModeSaisie ModeSaisie() const { return FModeSaisie; }
  void SetModeSaisie(TModeSaisie Mode);
  void DefinirGestionTVA(bool Valeur);
  void DefinirGestionEcheance(bool Valeur);
  void AfficherErreur(const std::string& Texte);
  TControleurSaisieSimple* Controleur() const { return FControleurSaisieSimple.get(); }
  // The current page started again (after a settings window): a slip is stored first, an entry abandoned.
  void RelancerPage() { PageControlTypeSaisieChange(); }

  std::function<void()> SurValidation;
  std::function<bool(TModeSaisie Ancien, TModeSaisie Nouveau)> SurModifModeSaisie;
  bool FRechCompteAuto = false;

  // ---- Components (named as the object names) ---------------------------------------------------------------
  QLabel* LabelErreur;
  QPushButton* XPBitBtnValiderEcr;
  QTabWidget* PageControlTypeSaisie;
  QRadioButton *RadioButtonAVJnlAchat, *RadioButtonAVJnlVente;
  TEditListe* EditListeAVJournal;
  QLabel* LabelAVLibJournal;
  QPushButton* XpBitBtnAVValiderJnl;
  QLineEdit* EditAVPiece;
  TEditDate* EditDateAV;
  TEditListe* EditListeAVCompteTiers;
  QLineEdit* EditAVLibelleEcr;
  QLabel* LabelEcheance;
  TEditDate* EditDateEcheance;
  QRadioButton *RadioButtonAVFacture, *RadioButtonAVAvoir;
  QPushButton *XPBitBtnAVAnnulerTiers, *XPBitBtnAVValiderTiers;
  TDbGridSaisie* DBGridSaisieAV;
  QPushButton *XPBitBtnAVAjouterLigne, *XPBitBtnAVSupprimerLigne, *XPBitBtnAVAnnulerSaisie;
  QLabel *LabelAVTotalTVA, *LabelAVTotalTTC;
  QLabel *LabelMonnaieAVTotalHT, *LabelMonnaieAVTotalTVA, *LabelMonnaieAVTotalTTCSolde;
  TMemTable TableLignesAchatVente;
  // Bank/cash page.
  QRadioButton *RadioButtonJnlBanque, *RadioButtonJnlCaisse;
  TEditListe* EditListeTresoJournal;
  QLabel* LabelLibJournalTreso;
  QComboBox *ComboBoxJournalMoisTreso, *ComboBoxJournalAnneeTreso;
  QPushButton* XPBitBtnTresoValiderJournal;
  QComboBox* ComboBoxLigneTresoJour;
  QLineEdit* EditTresoPiece;
  TEditListe* EditListeTresoCompteTiers;
  TEditMonnaie* EditMonnaieTresoMontant;
  QPushButton *XPBitBtnTresoAnnulerSaisie, *XPBitBtnTresoAjouterLigne;
  TDBGrid* DBGridTreso;
  QPushButton *XPBitBtnTresoEditerLigne, *XPBitBtnTresoSupprimerLigne;
  QWidget* PanelTresoNavEcr;
  QPushButton *XPBitBtnTresoEcrPrec, *XPBitBtnTresoEcrSuiv;
  QLabel* LabelEcrTresoActive;
  QLabel *LabelMonnaieTresoDebit, *LabelMonnaieTresoCredit, *LabelMonnaieTresoSolde;
  TMemTable TableLignesTresorerie;

  // ---- Purchase/sales page ---------------------------------------------------------------------------------
  void ChangerModeSaisieAV(TModeSaisie Mode);
  void XpBitBtnAVValiderJnlClick();
  void XPBitBtnAVValiderTiersClick();
  void XPBitBtnValiderEcrClick();
  void AfficherTotauxAV();

  // ---- Bank/cash page ----------------------------------------------------------------------------------------
  void ChangerModeSaisieTreso(TModeSaisie Mode);
  void EditListeTresoJournalChange();
  void ComboBoxJournalAnneeTresoChange();
  void XPBitBtnTresoValiderJournalClick();
  void XPBitBtnTresoAjouterLigneClick();
  void XPBitBtnTresoEditerLigneClick();
  void XPBitBtnTresoSupprimerLigneClick();
  void XPBitBtnTresoAnnulerSaisieClick();
  void XPBitBtnTresoEcrSuivClick();
  void XPBitBtnTresoEcrPrecClick();
  void PasserMoisSuivant();
  void AfficherTotauxTreso();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  QWidget* Panneau(const char* Nom) const;
  void PageControlTypeSaisieChange();
  void InitialiserSaisieJournalAV();
  void RemplirListeJournauxAchatVente();
  void InitialiserSaisieTiersAV();
  void ViderTiersAV();
  void RemplirListeComptesTiersAV();
  void InitialiserGrilleAV();
  void ViderGrilleAV();
  void SurActionEcritureAchatVente(TCommandeEcritureAchatVente Commande, TLigneEcritureAchatVente* Ligne);
  void AfficherLigneAV(const TLigneEcritureAchatVente& Ligne);
  bool AllerALigne(int32_t Index);
  void EditAVLibelleEcrEnter();
  void EditAVLibelleEcrExit();
  void EditListeAVCompteTiersExit();
  void MaskEditAVEcheanceEnter();
  void SurAvantAfficherEdit(QLineEdit& Edit, const std::string& Champ);
  // False when the value is refused: the editor stays open on it.
  bool SurValiderEdit(const std::string& Champ, std::string& Valeur);
  void SurEditChange(QObject* Sender);
  void XPBitBtnAVSupprimerLigneClick();
  void XPBitBtnAVAnnulerSaisieClick();
  void RetirerLigneVierge();
  bool ToucheEntete(QObject* Objet, int Touche);
  bool ToucheGrille(int Touche, Qt::KeyboardModifiers Modificateurs);
  void ConstruirePageTreso(QWidget* Page);
  void DetacherGrilleTreso();
  void InitialiserSaisieJournalTreso();
  void RemplirListeJournauxTreso();
  void ViderSaisieTreso();
  // Customers blue, suppliers green, other accounts the window-text colour.
  TColor CouleurCompteTreso(const std::string& CodeCpt) const;
  void CouleursCelluleTreso(int Ligne, int Colonne, bool Selectionnee, TColor& Fond, TColor& Texte);
  void CouleurSaisiesTreso(TModeSaisie Mode);
  void InitialiserBordereauTreso();
  void ChangerModeLigneTreso(TModeSaisie Mode);
  void SurActionEcritureTresorerie(TCommandeEcritureTresorerie Commande, TLigneEcritureTresorerie* Ligne);
  bool ToucheTreso(QObject* Objet, int Touche, Qt::KeyboardModifiers Modificateurs);
  TDataSource DataSourceLignesTresorerie;
  int32_t FIndexEcrActive = 0;
  bool Redessiner = true;
  std::map<std::string, std::string> FCategoriesComptes;  // of the slip's accounts, by code

  std::unique_ptr<TControleurSaisieSimple> FControleurSaisieSimple;
  TDataSource DataSourceLignesAchatVente;
  TEditListe* DBGridSaisieAVEditCompte = nullptr;
  TModeSaisie FModeSaisie = msAVJournal;
  bool FEstPilotee = false;
  bool FGestionTVA = true;
  std::vector<QWidget*> FPanneaux;
};

}  // namespace kel
