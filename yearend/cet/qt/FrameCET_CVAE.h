// TFrameCET_CVAE, the CVAE page of the CET host form: the dossier's exercises placed in three civil-year columns,
// the value added, turnovers, exemptions, reductions, month counts and instalments paid of the single CET_CVAE row,
// the contribution computed at every change ("Calcul Cotisation") and its provision ("Provision"), the check of
// column 1 against the annual-accounts booklet and the recoveries from it, the provision entry "ORI_CVAE" (preview,
// reconciliation, automatic generation for the host's generator), its viewing and deletion, and the statement
// print. The rules are yearend/cet/'s. Every input is posted when its edit is left. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/ColonnesCVAE.h"
#include "yearend/cet/EcrituresCVAE.h"

namespace kel {

class TFormCET_Acompte;
class TPrevisualisation;
class TModificationFDP;
class TFormEDIPAYE;
class TFormORI_AnaCptCharge;
class TCModification;

class TFrameCET_CVAE : public TFrame {
  Q_OBJECT
public:
  explicit TFrameCET_CVAE(QWidget* Parent = nullptr);
  ~TFrameCET_CVAE() override;

  // ---- Controls (index 0 .. 2: columns 1 .. 3) ------------------------------------------------------------------
  QTabWidget* PageControl;
  std::array<QLabel*, 3> LabelAnnee{}, LabelPeriode{};
  std::array<TEditMonnaie*, 3> EditVA{}, EditCA{}, EditCAGR{}, EditCFE{}, EditEXO{}, EditREDUC{};
  std::array<QLineEdit*, 3> EditCARef{};
  std::array<QLineEdit*, 2> EditNbrMois{};
  // The up-down buttons (0 to 99) of the month edits: a step stores the month counts as leaving the edit does.
  std::array<QSpinBox*, 3> UpDownCARef{};
  std::array<QSpinBox*, 2> UpDownNbMois{};
  std::array<TEditMonnaie*, 2> EditAcompte{};
  std::array<QPushButton*, 2> XPBitBtnAcompteVerse{};  // "..." of the instalments paid
  // "..." beside the value added and the turnover of column 1: form E with its filling window.
  QPushButton *XPBitBtnImprimeEVA, *XPBitBtnImprimeECA;
  QLabel* LabelGroupe;
  QLabel* ImageInfoGroupe;
  QLabel* ImageInfoTeledeclaration;
  std::array<QLabel*, 3> LabelEnCoursDepot{};
  QLabel* LabelArretActivite;
  QLabel* LabelProratiseN_1;
  QLabel* LabelInfoCotisationMin;
  QPushButton* XPBitBtnRecupVA;
  QPushButton* XPBitBtnRecupCA;
  // The results of the "Calcul Cotisation" and "Provision" pages, by name (CARef, VARetenu, ...) and column.
  QLabel* Resultat(const std::string& Nom, int Colonne) const;
  // The caption of a result's row.
  QLabel* LibelleResultat(const std::string& Nom) const { return FLibellesResultats.at(Nom); }
  std::array<QLabel*, 2> LabelPeriodeProvision{};
  QPushButton* XPBitBtnEcriture;
  QMenu* MenuEcriture;
  QAction* MenuItemCreation;
  QAction* MenuItemRapprochement;
  QPushButton* XPBitBtnVisuEcr;
  QPushButton* XPBitBtnSuppEcr;
  QPushButton* XPBitBtnEdition;
  QPushButton* XPBitBtnAcompte;         // "&Acomptes..."
  QPushButton* XPBitBtnGenerationEDI1329DEF;  // "Gén. EDI"
  QMenu* PopupMenuEdition;
  QAction *MenuItemCerfaE, *MenuItemCerfa1330, *MenuItem1329DEF, *MenuItemCVAE;
  int32_t MillesimeLiasse = 0;
  QPushButton* XPBitBtnRecupCAGroupe;   // "CA Groupe": the parent, or a member with a parent dossier
  // Set by the host while the inventory-work control window is open.
  bool FEmpecherRecupCaGrp = false;

  // ---- The frame protocol of the host ----------------------------------------------------------------------
  void FrameEnter();
  void CalculCVAE();
  void ActualiserBoutons();
  void ControlerVACALiasse();
  bool VerificationPourGenerationAutomatique();
  void Generer();
  bool FGenAuto = false;
  bool Ecriture = true;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  bool AffichageProratiserN_1() const { return FColonnes.AffichageProratiserN_1; }
  const TCalculCVAE& Calcul() const { return FCalcul; }

  // Handlers.
  void XPBitBtnRecupVAClick();
  void XPBitBtnRecupCAClick();
  void XPBitBtnVisuEcrClick();
  void XPBitBtnSuppEcrClick();
  void XPBitBtnEditionClick();
  // The instalments window filled with the columns' figures, shown modally.
  void XPBitBtnAcompteClick();
  void XPBitBtnRecupCAGroupeClick();
  // The "Edition" list's items enabled by the filing column's reference turnover.
  void PopupMenuEditionPopup();
  // "Déclaration 1329-DEF": the keys of CFE_1329DEF written, the three pages previewed.
  void MenuItem1329DEFClick();
  // "Imprimé E": the value-added form of the dossier's chart and regime, its groupings computed into TMP_CVAE_ETAT,
  // previewed; then the booklet check of column 1.
  void AfficherImprimeE(bool Interaction);
  // "Déclaration 1330-CVAE": the page count asked (DemanderNombrePages), then Generer1330CVAE.
  void MenuItemCerfa1330Click();
  // The establishments as extra-accounting texts, the pages' groupings computed into TMP_CVAE_1330, the pages
  // previewed.
  void Generer1330CVAE(int NbPages);
  std::function<bool(std::string& Reponse)> DemanderNombrePages;
  // The filling window of form E refreshed: each changed field stored as an extra-accounting value of its grouping.
  void EnregistrerChampsImprimeE(TCModification& Feuille);
  TModificationFDP& ModificationFDPE() { return *FModificationFDPE; }
  TPrevisualisation& PrevisualisationE() { return *FPrevisualisationE; }
  // "Gén. EDI": the balance "CVAE_DUE" handed to the EDI payment window.
  void XPBitBtnGenerationEDI1329DEFClick();
  // The filing column (0 .. 2), -1 when none.
  int ColonneDepot() const;
  std::function<void(TPrevisualisation& Apercu)> MontrerApercu;
  // "...": the charge-account analysis of the CET, then the ticked totals of N-1 and N against the paid fields.
  void XPBitBtnAcompteVerseNClick();
  // Whether a paid field shows the difference colour.
  bool AcompteSurligne(int Colonne) const { return EditAcompte.at(Colonne)->property("CouleurTheme").toString() == "JAUNE_VR"; }
  std::function<void(TFormORI_AnaCptCharge& Analyse)> MontrerAnalyse;
  std::function<void(TFormEDIPAYE& Fenetre)> MontrerEDIPAYE;
  // How the instalments window is shown (the tests look at it instead).
  std::function<void(TFormCET_Acompte& Fenetre)> MontrerAcomptes;
  TFormCET_Acompte* FenetreAcomptes() const { return FFormAcompte.get(); }

private:
  void EcrireMontant(const std::string& Colonne, Currency Montant);
  void QuitterMontant(TEditMonnaie* Edit, const std::string& Colonne);
  void QuitterVACAN1(bool VA);
  void QuitterMois();
  void ChargerLigne();
  void AfficherResultats();
  // Each paid field in the difference colour when it differs from the total ticked in its column of the analysis.
  void ControlerAcomptesCoches();
  void SurlignerAcompte(int Colonne, bool Oui);

  TColonnesCVAE FColonnes;
  TCalculCVAE FCalcul;
  TEntreesCVAE FEntrees;
  Currency MtValeurAjouteePlaquette, MtChiffreAffairePlaquette, MtValeurAjoutee, MtChiffreAffaire;
  std::map<std::string, std::array<QLabel*, 3>> FResultats;
  std::map<std::string, QLabel*> FLibellesResultats;
  bool FChargement = false;
  std::unique_ptr<TFormCET_Acompte> FFormAcompte;
  std::unique_ptr<TPrevisualisation> FPrevisualisation1329DEF;
  std::unique_ptr<TPrevisualisation> FPrevisualisationE;
  std::unique_ptr<TModificationFDP> FModificationFDPE;
  std::unique_ptr<TModificationFDP> FModificationFDP1330;
  std::unique_ptr<TPrevisualisation> FPrevisualisation1330;
  std::unique_ptr<TModificationFDP> FModificationFDP1329DEF;
  // The period the 1330-CVAE being shown was computed over.
  TDateTime FDebut1330 = 0, FFin1330 = 0;
};

}  // namespace kel
