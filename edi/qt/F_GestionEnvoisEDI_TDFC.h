// The follow-up of the EDI filings (TFormGestionEnvoisEDI_TDFC): the rows of the filing log of the open firm
// for one year that the collaborator may see, narrowed by family, payment type, result, dossiers,
// collaborator and dates; from it the follow-up of one filing, the viewing of a generated file by the
// sibling reader, the mail of that file and the deletion of a row. Qt 6 Widgets; main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edi/SuiviEnvoisEDI.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSuiviGenerationEDI;

class TFormGestionEnvoisEDI_TDFC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionEnvoisEDI_TDFC(QWidget* Parent = nullptr);
  ~TFormGestionEnvoisEDI_TDFC() override;

  // Set by the caller before AfficherFeuille.
  bool FAppliPart = false;
  std::string FNomEd, FNomLog;
  std::vector<std::string> FSLListeDossierEDI;
  // The right a row asks (null: the connected collaborator's rights).
  TDroitEnvoiEDI Droit;

  // Prepares the window for the kind of filing and shows it modally.
  void AfficherFeuille(TTypeEnvoiEdi TypeEnvoiEDI, bool AvecVerif);
  // The window as AfficherFeuille prepares it, without showing it.
  void Preparer(TTypeEnvoiEdi TypeEnvoiEDI);
  // Reads the rows again from the filters (a year that is not a whole number keeps the rows listed).
  void CreerRequeteEDI_TDFCD();

  const std::vector<TEnvoiEDI>& Envois() const { return FEnvois; }
  const std::vector<int32_t>& ListeRupture() const { return FRuptures; }
  const TSelectionEnvoisEDI& Selection() const { return FSelection; }
  // The current row; -1 when the list is empty.
  int Courant() const;

  void ApercuClick();
  // The list print as "&Aperçu..." prepares it, before its preview.
  void PreparerEdition(class TFormEditionGestionEnvoisEDI_TDFC& Edition) const;
  void VisualiserClick();
  void SuiviEnvoiClick();
  void SupprimerClick();
  void MailClick();
  // "Lecture CR...": the portal's reports, or the report files chosen in the firm's reception folder, applied;
  // the list read again.
  void LectureCRClick();
  // The reading itself, inside the wait window: the portal's dialog, or the choice of report files.
  void LireRapports(bool Portail);
  // On showing, when asked: reads the reports the firm has not read yet, after asking.
  void VerifierRapports();

  // The sibling programs and the mail, started from argument lists (KELExecuter and the desktop mail client
  // by default; tests put theirs).
  static std::function<void(const std::vector<std::string>&)> LancerProgramme;
  static std::function<bool(const std::string& Sujet, const std::string& Fichier)> EnvoyerMail;

  QLineEdit* EditMillesime;
  QComboBox* ComboFamille;
  QComboBox* ComboTypePaiement;
  QComboBox* ComboResultat;
  QCheckBox* CheckBoxFiltreDossier;
  QLineEdit* EditDossierDebut;
  QLineEdit* EditDossierFin;
  QComboBox* ComboFiltreDossierPart;
  QComboBox* ComboCollaborateur;
  QLineEdit* EditDateDebut;
  QLineEdit* EditDateFin;
  QTableWidget* Grille;
  QPushButton *BtnApercu, *BtnVisualiser, *BtnSuiviEnvoi, *BtnLectureCR, *BtnSupprimer, *BtnMail, *BtnFermer;
  // "..." of the dossier bounds: the firm's dossiers, the start button setting both bounds, the end button the end.
  QPushButton *BtnChoixDossierDebut, *BtnChoixDossierFin;
  void ChoisirDossier(bool Debut);
  QLabel *LabelTypePaiement, *LabelFiltreDossierPart, *LabelDossierDebut, *LabelDossierFin;
  // The grid's pop-up menu: the actions of the buttons.
  QMenu* PopupMenu;
  TFormSuiviGenerationEDI* FormSuivi() { return FSuivi.get(); }
  // "Raison sociale" takes the width the other visible columns leave (run whenever the grid is resized).
  void AjusterColonnes();

  enum {
    colDossier, colRaisonSociale, colTypeDecl, colCollaborateur, colDest, colPeriode, colEnvoi, colDate, colHeure,
    colPremier, colACS, colARS, colAttestation, colEDI, colMontant, colNumero, NbColonnes
  };

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void RemplirGrille(int32_t CodeCourant);
  void RemplirCollaborateurs();
  // Leaving a filter field: the list read again when its text changed since the field was entered.
  void SortieSaisie(QLineEdit* Saisie);
  std::string FichierCourant();
  void OuvrirSuivi(size_t Index);

  TSelectionEnvoisEDI FSelection;
  std::vector<TEnvoiEDI> FEnvois;
  std::vector<int32_t> FRuptures;
  std::unique_ptr<TFormSuiviGenerationEDI> FSuivi;
  bool FINFENTTraite = false;
  bool FAvecVerif = false;
  // The date field sent back to the user after its text was refused (each field keeps its "ValeurEntree").
  QLineEdit* FSaisieRefusee = nullptr;
  bool AutoriseLectureCR(std::string& Fonction) const;
};

}  // namespace kel
