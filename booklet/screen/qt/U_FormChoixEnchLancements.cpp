// The booklet generation screen's launches of other modules (see U_FormChoixEnch.h and
// booklet/screen/U_LancementsChoixEnch.h).
#include <QPushButton>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_FormPrev.h"

#include <QLineEdit>

namespace kel {

namespace {

// A launch's fault is said; the screen stays.
template <typename F>
bool Signaler(F&& Action) {
  // Returns true when the action ran to its end and false when a standard exception was shown, so
  // a caller can skip the steps that depend on success. EFinProcessus has its own clause ahead of
  // the general one and is passed on without a message.
  try {
    Action();
    return true;
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
}

// A year text that cannot be read as an integer gives 0 instead of an exception: "2023" gives
// 2023, "20X3" gives 0. The value goes as it stands into the launches' Millesime.
int32_t Annee(const std::string& Millesime) {
  int32_t a = 0;
  return TryStrToInt(Millesime, a) ? a : 0;
}

}  // namespace

void TFormChoixEnch::BrancherLancements() {
  connect(BitBtnEDITDFC, &QPushButton::clicked, this, [this] { LancerEDITDFC(); });
  connect(BitBtnCtrlCoherence, &QPushButton::clicked, this, [this] { ControleCoherence(); });
}

// A button shows when the user holds the right and the matching service is set. The launch methods
// test their service again and return quietly if it is empty, so a click never calls an empty
// function.
void TFormChoixEnch::ActualiserLancements() {
  const TServicesLancementsPlaquette& s = LancementsPlaquette();
  BitBtnEDITDFC->setVisible(Droits.EdiTdfc && static_cast<bool>(s.AfficherEDITDFC));
  BitBtnCtrlCoherence->setVisible(Droits.CtrlCoherence && static_cast<bool>(s.LancementControle));
}

// The selection table is declared again before it is refreshed. Launches that may have touched the
// tables call this before anything reads the selection again.
void TFormChoixEnch::RouvrirTables() {
  DeclarerTableEtatsSel();
  KELBdd::RafraichirTables({&FSelection->Table()});
}

// Reloads the current model from its stored form, then the model list, the images and lastly the
// grid, set on its first row. Anything on screen that was not saved is replaced.
void TFormChoixEnch::RechargerModeleEnCours() {
  ChargerModeleEcran(FModeles->ModeleEnCours);
  RemplirModeles();
  ActualiserImages();
  RemplirSelection(0);
}

// Confirms the period, saves the model, fills the selection table with the states to file, then
// calls the service. The shared selection table is borrowed for this, which is why the model's own
// list is reloaded at the end.
void TFormChoixEnch::LancerEDITDFC() {
  const auto& afficher = LancementsPlaquette().AfficherEDITDFC;
  if (!afficher) return;
  const TPeriode p = Periode(1);
  // An empty question means the period needs no confirmation. Otherwise any answer but yes ends
  // the launch before the table or the model is touched.
  if (const std::string question = QuestionPeriodeEDITDFC(p.Deb, p.Fin);
      !question.empty() && KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes)
    return;
  TKELTable& table = FSelection->Table();
  bool fini = false;
  {
    // Whatever happens: the model saved once only, the list's controls back on.
    table.DisableControls();
    // The destructor does the restoring, so it also runs when EFinProcessus passes through
    // Signaler. The block closes before RouvrirTables, so the controls are back on by the time the
    // tables are refreshed.
    struct TRetablir {
      TKELTable& T;
      TModelesChoixEnch& M;
      ~TRetablir() {
        M.SauvegardeDejaEffectue = false;
        T.EnableControls();
      }
    } retablir{table, *FModeles};
    fini = Signaler([&] {
      FModeles->MemoriserModele(AccesModelesChoixEnch(), [](const std::string& Question) {
        return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
      });
      // Raised after MemoriserModele has returned: if saving throws, the flag is not set and the
      // service is not called.
      FModeles->SauvegardeDejaEffectue = true;
      // The states of every dossier model, so that the filing finds each one it needs.
      TStringList ajoutes;
      ChargerSelectionModele(ajoutes, table, FBibliotheque->EtatsPerso(), FBibliotheque->EtatsStandard());
      TDepotEDITDFC depot;
      depot.Etats = EtatsDepotEDITDFC();
      depot.Millesime = Annee(FBibliotheque->Criteres().Millesime);
      afficher(depot);
    });
  }
  if (!fini) return;
  RouvrirTables();
  // The model's own list again.
  if (isVisible()) RechargerModeleEnCours();
}

// Saving and launching share one Signaler call, so a save that throws is shown and the check is
// not started. Answering no to the question skips the save but still runs the check.
void TFormChoixEnch::ControleCoherence() {
  const auto& lancer = LancementsPlaquette().LancementControle;
  if (!lancer) return;
  Signaler([&] {
    if (BitBtnEnregistrer->isEnabled()) {
      // With no model at all, one is created under code 0 with a fixed label, without asking.
      // Otherwise the current model is saved if it was modified and the user agrees.
      if (FModeles->Modeles().empty()) {
        FModeles->EnregistrerModele(0, "MODELE CREE AUTOMATIQUEMENT");
      } else if (FSelection->ModeleModifie &&
                 KelMessageDlg::Afficher("Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?",
                                         mtConfirmation, mbYesNo) == mrYes) {
        FModeles->EnregistrerModele(FModeles->ModeleEnCours, "");
      }
    }
    lancer(true, false, 0);
  });
  // Done whether or not the launch succeeded, so the screen again shows the model as stored.
  RouvrirTables();
  RechargerModeleEnCours();
}

// Sets up the preview's extra buttons. The connections use Prev as their context, so they end with
// it. Documents is captured by reference and must therefore outlive every click made in the
// preview.
void TFormChoixEnch::BrancherLancementsApercu(TFormPrev& Prev, const TDocumentsPlaquette& Documents) {
  const TServicesLancementsPlaquette& s = LancementsPlaquette();
  const auto bouton = [&Prev](int Numero, const char* Texte, const char* Aide, bool Visible) {
    QPushButton* b = Prev.BitBtnAvance(Numero);
    b->setText(QString::fromUtf8(Texte));
    b->setToolTip(QString::fromUtf8(Aide));
    b->setVisible(Visible);
    return b;
  };
  QPushButton* groupe = bouton(2, "Groupe...", "Gestion des sociétés membres", EstMereIntegree() && s.GestionSocietesMembres);
  const bool edi = AccesModelesChoixEnch() && s.AfficherEDITDFC;
  QPushButton* ediModele = bouton(4, "Ctrl. EDI modèle", "Contrôle EDI complet du modèle", edi);
  QPushButton* ediEtat = bouton(5, "Ctrl. EDI état", "Contrôle EDI de l'état en cours", edi);
  QPushButton* revision =
      bouton(6, "Révision", "Afficher le tableau de bord de révision", static_cast<bool>(s.TableauDeBordRevision));
  connect(groupe, &QPushButton::clicked, &Prev, [this, &Prev] { GererSocietesMembres(Prev); });
  connect(ediModele, &QPushButton::clicked, &Prev, [this, &Prev, &Documents] { ControleEDI(Prev, Documents, true); });
  connect(ediEtat, &QPushButton::clicked, &Prev, [this, &Prev, &Documents] { ControleEDI(Prev, Documents, false); });
  connect(revision, &QPushButton::clicked, &Prev, [&Prev] {
    const auto& tableau = LancementsPlaquette().TableauDeBordRevision;
    if (!tableau) return;
    // Set before the launch and not cleared here, even if the dashboard fails.
    Prev.EstEnRevision = true;
    Signaler(tableau);
  });
}

// Checks the whole model ("M") or the state on display ("E"). In both cases a message replaces the
// launch when nothing can be checked, so the service does not receive an empty list from here.
void TFormChoixEnch::ControleEDI(TFormPrev& Prev, const TDocumentsPlaquette& Documents, bool Modele) {
  const auto& afficher = LancementsPlaquette().AfficherEDITDFC;
  if (!afficher) return;
  TDepotEDITDFC depot;
  depot.Millesime = Annee(FBibliotheque->Criteres().Millesime);
  depot.CtrlEDI = Modele ? "M" : "E";
  depot.DepotProvisoire = DepotProvisoireEDI(MaskEditPerFin[1]->text().trimmed().toStdString());
  // Only the delivered states are looked at: a personal state is never an EDI one.
  TMemTable& standard = FBibliotheque->EtatsStandard();
  if (Modele) {
    depot.Etats = EtatsControleEDIModele(Documents.ListeEtaCodeSel, standard);
    if (depot.Etats.empty()) {
      KelMessageDlg::Afficher("Aucun état n'est transmissible en EDI !\r\nCe contrôle ne peut être effectué !", mtInformation,
                              mbOKSeul);
      return;
    }
  } else {
    // The preview counts from the first paginated document: with PremierPagine 2 and NumeroEtat 5
    // the index is 3. The signed type lets a number below the first give a negative index, which
    // yields an empty code and the refusal message instead of a wrapped index.
    const int64_t i = static_cast<int64_t>(Prev.NumeroEtat()) - Documents.PremierPagine;
    const std::string code = i >= 0 && i < static_cast<int64_t>(Documents.ListeEtaCodeSel.size())
                                 ? Documents.ListeEtaCodeSel[static_cast<size_t>(i)]
                                 : std::string();
    if (code.empty() || !EtatControleEDI(code, standard)) {
      KelMessageDlg::Afficher("Cet état n'est pas un état EDI !\r\nCe contrôle ne peut être effectué !", mtInformation,
                              mbOKSeul);
      return;
    }
    depot.Etats = {code};
  }
  Signaler([&] { afficher(depot); });
  RouvrirTables();
}

// Refused in client access mode. If the management call fails, the booklet is not computed again.
void TFormChoixEnch::GererSocietesMembres(TFormPrev& Prev) {
  const auto& gerer = LancementsPlaquette().GestionSocietesMembres;
  if (!gerer) return;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    KelMessageDlg::Afficher("Impossible d'utiliser la gestion des sociétés membres sur " + NomApplication() + ".", mtWarning,
                            mbOKSeul);
    return;
  }
  if (!Signaler([&] { gerer(CodeDossierEnCours(), Annee(FBibliotheque->Criteres().Millesime), false, Periode(1).Fin); }))
    return;
  // The group's values may have changed: the booklet computed again and shown again.
  Signaler([&] {
    // The order matters: the booklet is computed, the temporary and selection tables are declared
    // and refreshed, and the preview is redrawn last, from the new values. A failure at one step
    // skips the later ones.
    FGeneration->Executer();
    DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
    RouvrirTables();
    Prev.RafraichirApercu();
  });
}

}  // namespace kel
