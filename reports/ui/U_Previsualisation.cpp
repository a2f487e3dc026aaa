/*
 * Runs one preview window for a report form: the listed documents are loaded, paginated if asked,
 * then shown or printed. Previsualiser, Imprimer and ImprimerPDF go through the virtual Executer,
 * so the derived class settles mask, title and identifier before the window produces anything. The
 * window reaches back through hooks, set in the derived constructor, to file a document or mail
 * it. Those hooks read the title and function code when called, so both can be set after
 * construction.
 */
#include "reports/ui/U_Previsualisation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QPalette>
#include <QToolButton>

#include <filesystem>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ServicesSortie.h"
#include "reports/ui/TPreview.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormChoixEtats.h"

namespace kel {

TCustomPrevisualisation::TCustomPrevisualisation() : FMoniteur(std::make_unique<TFormPrev>()) { SetCouleurDeFond(clGray); }

// The colour shows because the view's background role is set to Window, the palette entry changed
// here.
void TCustomPrevisualisation::SetCouleurDeFond(TColor Valeur) {
  FCouleurDeFond = Valeur;
  QPalette p = FMoniteur->Preview().palette();
  p.setColor(QPalette::Window, CouleurQt(Valeur));
  FMoniteur->Preview().setPalette(p);
  FMoniteur->Preview().setBackgroundRole(QPalette::Window);
}

TCustomPrevisualisation::~TCustomPrevisualisation() = default;

void TCustomPrevisualisation::SetAfficherProgression(bool Valeur) {
  FAfficherProgression = Valeur;
  FMoniteur->AfficherProgression = Valeur;
}

// False replaces the whole set with paper alone, dropping an output fixed earlier; true empties
// it, which ChoixDesEtats() reads as a free choice.
void TCustomPrevisualisation::SetChoixDesEtats(bool Valeur) {
  FMoniteur->ChoixAutoImpression = Valeur ? TChoixUtilImpression{} : TChoixUtilImpression{cuiImprimer};
}

int TCustomPrevisualisation::Zoom() const { return FMoniteur->Preview().Zoom(); }

void TCustomPrevisualisation::SetZoom(int Valeur) {
  if (Valeur == -1) FMoniteur->Preview().ZoomToWidth();
  else FMoniteur->Preview().SetZoom(Valeur);
}

bool TCustomPrevisualisation::Impression() const { return FMoniteur->ToolButtonImprimer->isEnabled(); }
void TCustomPrevisualisation::SetImpression(bool Valeur) { FMoniteur->ToolButtonImprimer->setEnabled(Valeur); }

bool TCustomPrevisualisation::PaginerSelection() const {
  return FMoniteur->FormChoixEtats().CheckBoxPaginerSelection->isChecked();
}

void TCustomPrevisualisation::AjouterEtat(const std::string& Libelle, const std::string& Etat) {
  FMoniteur->NomEtats.push_back(Libelle);
  FMoniteur->ListeEtats.push_back(Etat);
}

bool TCustomPrevisualisation::Executer(bool Afficher) {
  if (!FMoniteur->ChargerLesEtats()) return false;
  // With Pagination on, a result other than riDocImprimes ends the run before anything is shown or
  // printed.
  if (Pagination && FMoniteur->Paginer(FAfficherProgression) != riDocImprimes) return false;
  if (Afficher) FMoniteur->Previsualiser();
  else FMoniteur->Imprimer();
  return true;
}

TResultatImpression TCustomPrevisualisation::ImprimerPDF(bool DissocierLesDocuments) {
  TFormPrev& m = *FMoniteur;
  m.RepertoirePDF = "ExportPDF";
  std::error_code ec;
  const std::filesystem::path dossier = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / "ExportPDF";
  // The folder is emptied whether or not the documents are split. If it is missing, ec is set and
  // the loop has nothing to visit; subfolders stay, as only regular files are removed.
  for (const auto& f : std::filesystem::directory_iterator(dossier, ec))
    if (f.is_regular_file(ec)) std::filesystem::remove(f.path(), ec);
  m.ChoixAutoImpression = {cuiPDF};
  m.DissocierLesDocumentsPDF = DissocierLesDocuments;
  // Imprimer() finishes before this destructor runs, so the PDF choice holds for the whole run and
  // is cleared even when an exception leaves it. ChoixDesEtats() answers true afterwards.
  struct TRetour {
    TFormPrev& M;
    ~TRetour() {
      M.ChoixAutoImpression = {};
      M.DissocierLesDocumentsPDF = false;
    }
  } retour{m};
  return Imprimer();
}

// ---- TPrevisualisation ------------------------------------------------------------------------------------

std::function<void(const std::string&, QCheckBox*, QRadioButton*, QGroupBox*, QRadioButton*)>
    TPrevisualisation::ConfigurerOptionsGED = [](const std::string& FctCode, QCheckBox* Ged, QRadioButton* Auto,
                                                 QGroupBox* Certifier, QRadioButton* Manuel) {
      TFicheBDDEdition::ConfigurerOptionsGED(FctCode, Ged, Auto, nullptr, Certifier, Manuel);
    };
std::function<bool()> TPrevisualisation::DossierSansAdresseGED = [] {
  return CabinetAvecClientQuib(CodeCabinetEnCours()) && !DossierClasseQuib();
};

TPrevisualisation::TPrevisualisation() {
  TFormChoixEtats& d = Moniteur().FormChoixEtats();
  const TAppli& applis = AppliEnCours();
  if (applis.count(aCompta)) {
    d.SetCheminEtats("Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixEtats");
    d.SetPaginer(true);
  } else if (applis.count(aPaie)) {
    d.SetCheminEtats("Software\\VELTA-ROMIS\\MRVPaie\\ChoixEtats");
  }
  if (TServicesSortieEtats::TypeProgrammeGED && TServicesSortieEtats::TypeProgrammeGED() != 0) {
    // The filing hook and FctCode are read when this callback runs, not now: the hook can still be
    // removed below, and the code is empty during construction.
    d.SurAfficher = [this](TFormChoixEtats& D) {
      if (Moniteur().SurAppelGED() && ConfigurerOptionsGED)
        ConfigurerOptionsGED(FctCode, D.CheckBoxGed, D.RadioButtonGedAuto, D.GroupBoxCertifier, D.RadioButtonGedManuel);
    };
    Moniteur().SetSurAppelGED([this](const std::string& Fichier, const TChoixUtilImpression& Choix, bool Certifie, bool Message) {
      ClasserEtatGED(Fichier, Choix, Certifie, Message);
    });
    try {
      // Without its address the dossier loses the hook just installed, and the callback above,
      // finding it empty, leaves the filing options alone.
      if (DossierSansAdresseGED && DossierSansAdresseGED()) Moniteur().SetSurAppelGED(nullptr);
    } catch (const std::exception& e) {
      throw EGestion(std::string("Erreur lors de la communication avec Praxova ! ") + e.what());
    }
  }
  Moniteur().SurAppelMail = [this](const std::string& EMail, const std::string& Fichier) { EnvoyerEtatMail(EMail, Fichier); };
  Moniteur().AdresseEMailDest = EmailDossier();
}

void TPrevisualisation::ETitreEtatGED(const std::string& Valeur) {
  FTitreEtatGED = Valeur;
  Moniteur().TitreEtat = Valeur;
}

bool TPrevisualisation::Executer(bool Afficher) {
  if (!AppliEnCours().count(aPaie)) MasqueDocument = TMasqueDocument();
  ETitreEtatGED(MasqueDocument.NomDocument(FctCode, FTitreEtatGED, false));
  // Reset before the base run, since the filing hook writes it: DaaID() stays -1 when nothing is
  // filed.
  FDaaID = -1;
  return TCustomPrevisualisation::Executer(Afficher);
}

void TPrevisualisation::ClasserEtatGED(const std::string& Fichier, const TChoixUtilImpression& Choix, bool FichierCertifie,
                                       bool AfficherMessage) {
  std::string nom = Moniteur().FormChoixEtats().NomDocument();
  if (nom.empty()) nom = FTitreEtatGED;
  if (nom.empty()) nom = LibelleFonction(FctCode);
  const double date = MasqueDocument.DateGed(FctCode);
  // One string carries path, name and certified flag, separated by semicolons: /tmp/a.pdf, Balance
  // and true give /tmp/a.pdf;Balance;1. Each call overwrites FDaaID, so after several filings it
  // holds the last result.
  FDaaID = TServicesSortieEtats::ArchiverDocumentGED(FctCode, {Fichier + ";" + nom + ";" + (FichierCertifie ? "1" : "0")}, 0,
                                                     Choix, date, AfficherMessage);
}

void TPrevisualisation::EnvoyerEtatMail(const std::string& EMail, const std::string& Fichier) {
  // A single reading serves both date and time, so a message written around midnight cannot pair
  // one day's date with the next day's hour.
  const TDateTime maintenant = Now();
  EnvoyerEmail(EMail, "Transfert d'une édition par e-mail",
               Format("Edition générée le %s à %s.", DateToStr(maintenant), FormatDateTime("hh:nn", maintenant)), false,
               Fichier);
}

}  // namespace kel
