// The base of the forms that print a report edition through the generic preview: the function code and the
// document-name mask of the edition, the standard header of the report laid out (frames with the firm's and
// the dossier's names), amounts shrunk to fit their label when asked, the edition date and time left out when
// the settings say so, and the three hand-backs of the preview (preparing it, filing the PDF in the document
// store, sending it by e-mail). The document-store filing and the firm-client base are reached through
// IServicesEditionGED (the program's own by default, tests put theirs); the settings and the open dossier are
// read through TContexteEdition, which tests replace.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dossier/MasqueDocument.h"
#include "reports/U_ChoixImpression.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormPrevisuGen;
class TGestionBoutonPrevGen;

// The document store and the firm-client base, for the editions.
class IServicesEditionGED {
public:
  virtual ~IServicesEditionGED() = default;
  // Files the document; the identifier of the filed document (0: not filed).
  virtual int ArchiverDocumentGED(const std::string& FctCode, const std::string& Ligne, int IdDocument,
                                  const TChoixUtilImpression& Choix, TDateTime DateGed, bool AfficherMessages) = 0;
  // The classification path of the function code, in display form; empty when there is no plan.
  virtual std::string CheminClassement(const std::string& FctCode) = 0;
  // False when the open dossier has no address in the firm-client base (its documents cannot be filed).
  // Raises on a failure of the base.
  virtual bool DossierClasse() = 0;
};

// What the editions read of the settings and of the open firm and dossier.
struct TContexteEdition {
  std::function<bool()> DossierOuvert;
  std::function<std::string()> RaisonSocialeCabinet;
  std::function<std::string()> NomDossier;
  std::function<std::string()> EmailDossier;
  std::function<bool()> AfficherDateEdition;
  std::function<bool()> CabinetAvecClientQuib;
  std::function<bool()> AccesClient;
  // The collaborator works in the company-accounting web access (the firm stays named there).
  std::function<bool()> AccesCollabComptaEntWeb;
  // The collaborator holds the right on the open dossier.
  std::function<bool(const std::string& Fonction)> Autorise;
  std::function<int()> TypeProgrammeGED;
  // The edition's registry key of the output choices, from the running application.
  std::function<std::string()> CleChoixImpression;
  // The mask's document name and filing date of a function (they read the commons).
  std::function<std::string(TMasqueDocument& Masque, const std::string& FctCode, const std::string& Titre)> NomDocument;
  std::function<TDateTime(TMasqueDocument& Masque, const std::string& FctCode)> DateGed;
};
// The context in force (the dossier library's by default).
TContexteEdition& ContexteEdition();
// Null puts back the program's own services.
void DefinirServicesEditionGED(std::shared_ptr<IServicesEditionGED> Services);

struct TComposantMilliard {
  int32_t TaillePoliceOrigine = 0;
  TQRCustomLabel* Composant = nullptr;
};

class TFicheBDDEdition : public TFicheBDD {
public:
  explicit TFicheBDDEdition(QWidget* Parent = nullptr);
  ~TFicheBDDEdition() override;

  TMasqueDocument& MasqueDocument() { return *FMasqueDocument; }
  std::string FctCode;
  bool EnteteAuto = true;
  bool GestionMilliard = false;
  int IdentifiantGedEdition = 0;
  std::vector<TComposantMilliard> TabComposantsMilliard;

  // The form's report; the creation's wiring (print events, header, date labels) runs on it.
  void DefinirQuickRep(TQuickRep& Rapport);
  TQuickRep* QuickRep() const { return FQuickRep; }

  // The handlers the preview calls back (set on the preview by TMultiQuickRep or by the form).
  std::function<void(TFormPrevisuGen&)> SurPrevisualiser;
  std::function<void(TFormPrevisuGen&, const std::string&, const TChoixUtilImpression&, bool)> SurGEDClick;
  std::function<void(TFormPrevisuGen&, const std::string&, const std::string&)> SurMailClick;

  // Attaches itself to each preview the form opens (none by default; the preview does not own it).
  TGestionBoutonPrevGen* GestionBoutonPrev = nullptr;
  // The report in the generic preview beside the form, not modal: the form's filing and mail handlers, the
  // preview-button manager, then SurPrevisualiser, and the form's close query; the window is the form's and
  // frees itself when closed.
  // Null when the form has no report.
  TFormPrevisuGen* Previsualiser();
  // What Previsualiser hands a preview (the report, filing and mail, the buttons, SurPrevisualiser), for a
  // preview the caller shows itself (a modal one).
  void BrancherPrevisualisation(TFormPrevisuGen& Previsu);
  // The report in the generic preview, modal, as Previsualiser hands it; the dialog's result (0 without
  // report).
  int PrevisualiserModal();

  // A new language translates each label of the report that has a caption, from the caption it had before
  // the first change, in the context ContexteTraductionQR.
  void SetLangue(uint8_t Valeur);

  void MettreEnPageEntete();
  void BrancherDateEdition();
  void AjusterMontantMilliard(TQRCustomLabel& Sender, std::string& Valeur);
  void RestaurerPolicesMilliard();
  void PreparerPrevisualisation(TFormPrevisuGen& FormPrevisuGen);
  void ClasserEditionGED(TFormPrevisuGen& FormPrevisuGen, const std::string& Fichier,
                         const TChoixUtilImpression& ChoixUtilImpression, bool FichierCertifie);
  void EnvoyerEditionMail(TFormPrevisuGen& FormPrevisuGen, const std::string& EMail, const std::string& Fichier);

  // The document-store controls of an output dialog (Image may be null).
  static void ConfigurerOptionsGED(const std::string& FctCode, QWidget* CaseGed, QWidget* RadioAuto, QWidget* Image,
                                   QWidget* GroupeSceau, QWidget* RadioManuel);
  // Width of the text in the font; with Largeur, its height wrapped to that width (pixels at 96 per inch).
  static int MesurerLibelle(const std::string& Texte, const TPoliceCanevas& Police, int Largeur);

private:
  std::unique_ptr<TMasqueDocument> FMasqueDocument;
  TQuickRep* FQuickRep = nullptr;
  // Each translated label's caption before the first translation.
  std::map<const TQRLabel*, std::string> FCaptionsOrigine;
};

}  // namespace kel
