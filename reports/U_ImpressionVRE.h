// The layout engine TImpressionVRE: one document (a layout file, an office document turned into a one-page
// layout, or a report edition named "*Class|parameters") loaded into bands and components, bound to its data
// source, and printed to one destination: page-background documents one page per record, band documents with
// their breaks, page header and footer, filler, comment zone and stamps, page counters and thumbnail.
//
// Every print of the process goes through one print lock, whatever engine or thread runs it. An engine made
// with an owner runs outside the main thread: it prints PDF through a PDF printer of its own (made by the
// factory a Qt program installs) and refuses report editions. No Qt here: pages of report editions and the
// thumbnail are drawn through the interfaces below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Commentaire.h"
#include "reports/U_Composants.h"
#include "reports/U_MacroDocument.h"

namespace kel {

class TImpressionVRE;
class TCBande;
class TFeuilleProgression;

enum TTypeChampsVivants : uint8_t { tcvOrigine = 0, tcvCts, tcvSansCts };
enum TExecutionMacro : uint8_t { emJamais = 0, emImpression, emInteraction, emToujours };

using TImpressionVREEvnt = std::function<void(TImpressionVRE& IVRE)>;
using TImprimerBandeEvnt = std::function<void(TCBande& Bande)>;

// A PDF document as the engine prints it, page by page (poppler in a Qt program); the preview shows its
// pages as they are.
class IDocumentPDF : public ISourcePages {};

// The progress bar an engine drives while it prints (the program's bar in a window); not owned.
class IBarreProgression {
public:
  virtual ~IBarreProgression() = default;
  virtual void DefinirMax(int Max) = 0;
  virtual int Max() const = 0;
  virtual void DefinirPosition(int Position) = 0;
  virtual int Position() const = 0;
  virtual void DefinirVisible(bool Visible) = 0;
};

// One recorded page of a report edition, drawn stretched into a rectangle of a canvas (a QPicture in a Qt
// program).
class IPageEnregistree {
public:
  virtual ~IPageEnregistree() = default;
  virtual void Dessiner(ICanevas& Canevas, const TRectVRE& R) const = 0;
};

// The pages of a report edition.
class TQRPageListVRE {
public:
  std::string ReportTitle;
  std::vector<std::shared_ptr<const IPageEnregistree>> Pages;
  int PageCount() const { return static_cast<int>(Pages.size()); }
};

// A report edition as the engine and the preview use it: the report pack's report behind it gives its pages.
class TIntegrationQR {
public:
  // IntegrerListe: the edition is appended to the program-wide list, which then owns it.
  TIntegrationQR(std::string Lib, bool IntegrerListe);
  virtual ~TIntegrationQR() = default;
  TIntegrationQR(const TIntegrationQR&) = delete;
  TIntegrationQR& operator=(const TIntegrationQR&) = delete;
  virtual std::string ClassName() const = 0;
  const std::string& Libelle() const { return FLibelle; }
  // An edition made by class name takes its label (its menu path) afterwards.
  void SetLibelle(const std::string& Valeur) { FLibelle = Valeur; }
  const std::string& Param() const { return FParam; }
  void SetParam(const std::string& Valeur) { FParam = Valeur; }
  // Creates the edition's forms and sets its selection.
  virtual void Preparer() = 0;
  // Has the report generate its pages.
  virtual void Executer() = 0;
  // Destroys the forms the edition created.
  virtual void Liberer() {}
  // The generated pages and the report's page orientation and title.
  virtual int NbPagesEdition() const = 0;
  virtual std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const = 0;
  virtual TOrientationImpression OrientationEdition() const = 0;
  virtual std::string TitreEdition() const = 0;

private:
  std::string FLibelle;
  std::string FParam;
};

// The program-wide list of report editions (owns them), searched by class name, case ignored.
class TListeIntegrationQR {
public:
  void Ajouter(TIntegrationQR* IntegrationQR);
  int Count() const { return static_cast<int>(FListe.size()); }
  TIntegrationQR* LIQR(int Index) const { return FListe.at(static_cast<size_t>(Index)).get(); }
  TIntegrationQR* TrouverIQR(const std::string& NomClasse) const;
  std::string LibelleIQR(const std::string& NomClasse) const;
  bool Contient(const TIntegrationQR* IntegrationQR) const;
  // Frees every edition (the unit's end).
  void Vider() { FListe.clear(); }

private:
  std::vector<std::unique_ptr<TIntegrationQR>> FListe;
};
TListeIntegrationQR& ListeIntegrationQR();

// Edition classes that are not in the list: created by name with an empty label, not added to the list.
using TFabriqueIntegrationQR = std::function<std::unique_ptr<TIntegrationQR>()>;
void EnregistrerClasseIntegrationQR(const std::string& NomClasse, TFabriqueIntegrationQR Fabrique);
// A new edition of a registered class (case ignored), not in the list; null when no class has that name.
std::unique_ptr<TIntegrationQR> CreerClasseIntegrationQR(const std::string& NomClasse);

// The class-not-found error of the class registry.
KEL_CLASSE_EXCEPTION(EClassNotFound, Exception);

// Options of a PDF printer made by an engine: the text-rectangle clipping switched off, then the caller's
// modes when given.
struct TWPDevModes {
  std::vector<std::string> Modes;
  bool empty() const { return Modes.empty(); }
};

// What the Qt side gives the engine without the engine knowing Qt.
struct TServicesImpressionVRE {
  // A new PDF printer writing to Fichier with these modes (a worker-thread engine's own printer).
  static std::function<std::unique_ptr<IImprimantePDF>(const std::string& Fichier, const TWPDevModes& Modes)>
      CreerImprimantePDF;
  // The page size of a printer or recorder, in its canvas's units (the stretch rectangle of edition pages).
  static std::function<TRectVRE(TDestinationImpression Destination, IImprimantePDF* PDF)> TaillePage;
  // The thumbnail of the pagination recorder's first page, Largeur x Hauteur pixels of 16 colours.
  static std::function<void(int Largeur, int Hauteur)> CreerEtiquette;
  // Saves the preview recorder's pages as page files under Nom (diEMF).
  static std::function<void(const std::string& Nom)> SauverEtatEMF;
  // Opens a PDF file; null when it cannot be read.
  static std::function<std::unique_ptr<IDocumentPDF>(const std::string& Fichier)> OuvrirPDF;
  // Converts a spreadsheet or word-processor document into the PDF Cible through the office suite,
  // recalculating every formula of a workbook first when asked; false when it cannot.
  static std::function<bool(const std::string& Source, const std::string& Cible, bool Recalculer)> ConvertirEnPdf;
  // The workbook Source opened by the office suite, the document's macros run in order by name with their
  // arguments, every formula recalculated, saved when Enregistrer, then written as the PDF Cible the way the
  // suite prints it; false when it cannot. A macro the document lacks or that fails raises an error naming it.
  static std::function<bool(const std::string& Source, const std::vector<TAppelMacro>& Macros, bool Enregistrer,
                            const std::string& Cible)>
      TraiterClasseur;
  // The document opened in the office suite's window for the user: with Attendre, returns once the user has
  // closed it; false when the suite cannot open it.
  static std::function<bool(const std::string& Fichier, bool Attendre)> EditerDocument;
};

class TImpressionVRE : public IDocumentVRE {
public:
  // AOwner set: the engine runs outside the main thread (MultiThread).
  explicit TImpressionVRE(const void* AOwner = nullptr);
  ~TImpressionVRE() override;
  TImpressionVRE(const TImpressionVRE&) = delete;
  TImpressionVRE& operator=(const TImpressionVRE&) = delete;

  // ---- IDocumentVRE ----
  IImprimantePDF* ImprimantePDF() const override { return FWPPDFPrinterInterne; }
  int32_t HauteurPage() const override { return HauteurPageOrg(); }
  bool PoliceZoneCommentaire(TPoliceCanevas& Police) const override;
  void ForcerRecalculClasseur() override { ForcerCalculExcel(); }

  // ---- Properties ----
  int32_t NbPagesAvant = 0;
  int32_t NbPages = 0;
  int32_t NbPagesReel() const { return FNbPagesReel; }
  int32_t NumPageEnCoursImpression() const { return FNumPageEnCoursImpression; }
  TDestinationImpression DestImp = diPDF;
  const std::string& FichierSource() const { return FFichierSource; }
  void SetFichierSource(const std::string& Valeur);
  const std::string& FichierSourceOrigine() const { return FFichierSourceOrigine; }
  // The document itself replaced by another file (a copy of it typed in its place): the source and the
  // original both.
  void RemplacerDocument(const std::string& Valeur);
  std::string FichierDestination;
  const std::string& Portee() const { return FPortee; }
  // Rebuilds the scope query when the value changes (see SetPortee in the source).
  void SetPortee(const std::string& Valeur);
  std::string Macro;
  std::string FichierMacro;
  std::string FichierStyle;
  std::string MacroForcerCalculExcel;
  std::string ContexteTraduction;
  std::string FichierExcelEnPdf;
  std::string FichierWordEnPdf;
  TExecutionMacro ExecutionMacro = emToujours;
  IBarreProgression* BarreDeProgression = nullptr;
  bool MultiThread = false;
  bool UtiliseVREIndex = false;
  bool GestionSpool = true;
  bool GestionAutoPagination = true;
  uint8_t TailleEtiq = 1;
  uint8_t Langue = 0;
  TWPDevModes PDFModes;
  IImprimantePDF* WPPDFPrinterInterne() const { return FWPPDFPrinterInterne; }
  void SetWPPDFPrinterInterne(IImprimantePDF* Valeur);
  const TEnregHeader& Header() const { return FHeader; }
  TEnregHeader& Header() { return FHeader; }
  TTypeChampsVivants TypeChampsVivants() const { return FTypeChampsVivants; }
  void SetTypeChampsVivants(TTypeChampsVivants Valeur);
  // The data source; not owned unless the engine made it (then named "TImpressionVRE_Donnees").
  TMemTable* Donnees() const { return FDonnees; }
  void SetDonnees(TMemTable* Valeur);
  // A data source that is being freed elsewhere is forgotten.
  void Notification(const TMemTable* Retire);

  TComposantEvnt SurEvaluerDynas;
  TSurErreurConversionEvnt SurRefsNonTrouvees;
  TComposantEvnt SurEvaluerCommentaires;
  TImpressionVREEvnt SurInteraction;
  TImprimerBandeEvnt SurImprimerBande;
  TImpressionVREEvnt SurApresChargement;
  TImpressionVREEvnt SurInitialiserSourceDeDonnees;

  TListeComposants& Composants() { return FComposants; }
  TListeComposants& ComposantsVivants() { return FComposantsVivants; }
  TListeComposants& ComposantsOle() { return FComposantsOle; }
  TListeBandes& Bandes() { return FBandes; }
  TListeBandes& ListeRuptures() { return FListeRuptures; }
  const TPoliceCanevas* FontZoneCommentaire() const { return FAvecFontZone ? &FFontZoneCommentaire : nullptr; }
  bool EtatVide() const { return FEtatVide; }
  bool Termine() const { return FTermine; }
  // The thumbnail's size once built (after a print on diNeant); 0 x 0 before.
  int32_t LargeurEtiquette() const { return FLargeurEtiquette; }
  int32_t HauteurEtiquette() const { return FHauteurEtiquette; }
  int DetailBande() const { return FDetail; }
  TQRPageListVRE* QRPageListVRE() const { return FQRPageListVRE.get(); }

  bool FDP();
  int NbChampsModifiables();
  int NbChampsInteractifs();
  bool Accessible() { return NbChampsModifiables() > 0 || NbChampsInteractifs() > 0; }
  int32_t HauteurPageOrg() const { return FHeader.Orientation() == poLandscape ? 748 : 1078; }
  int32_t LargeurPageOrg() const { return FHeader.Orientation() == poLandscape ? 1078 : 748; }
  TFormatEtat FormatEtat() const { return ObtenirFormatFichierEtat(FFichierSource); }
  // Converts a spreadsheet or word-processor source once (see the source).
  TFormatEtat FormatEtatImpression();

  // ---- Methods ----
  virtual void Charger();
  virtual void Executer();
  bool EtatCharge() const { return FBandes.NbComposants() > 0; }
  void Reinitialiser();
  void InitialiserSourceDeDonnees();
  TMemTable* VerifierSourceDeDonnees();
  void ModifierFichierCommentaire(const std::string& Fichier);
  void ModifierCheminCommentaire(const std::string& Chemin);
  void ModifierAccesBDD(const std::string& Alias, const std::string& Table);
  void AffilierComposant(TCComposant* Composant);
  void AffilierTampon(TCTampon* Tampon, bool ArrierePlan);
  void RetirerComposant(TCComposant* Composant);
  void Imprimer(TFeuilleProgression* ProgressionImprimer, const std::string& TexteProgression);
  // Runs the document's spreadsheet macro (Interaction: from the preview's input step): the macro text split
  // into its name and arguments goes to the office suite with the workbook's next conversion or print. The
  // program's own link update and recalculation macros ("MajLiaison", "RecalculClasseur") ask for the full
  // recalculation that every conversion does.
  void ExecuterMacroXLS(bool Interaction);
  // The recalculation macro of the document (MacroForcerCalculExcel), without arguments, the same way.
  void ForcerCalculExcel();
  // The document macros waiting for the office suite, in order.
  const std::vector<TAppelMacro>& MacrosEnAttente() const { return FMacros; }
  // The preview's input step on a spreadsheet: the workbook opened in the office suite for the user, then, once
  // closed, converted again with the document's macro for interaction. On a word-processor document: the
  // document opened in the suite, "Cliquez sur OK pour rafraichir l'aperçu." asked, then converted again.
  // ceInteractionImpossible when the suite cannot open it.
  void InteractionClasseur();
  void InteractionTraitementTexte();
  // Every OLE component reloads its picture from its workbook.
  void RafraichirLiensOLE();
  IDocumentPDF* CreerPrevisualisateurPDF();
  // The preview that shows the viewer's pages keeps them, drawn, when the viewer goes.
  void LibererPrevisualisateurPDF();
  // The preview's page change on a PDF document: the stamps, then the style components of that page.
  void SurChangementPagePDF(int Page);

  // The process-wide print lock (recursive: a print may print a sub-document).
  static std::recursive_mutex& VerrouImpression();

private:
  void ConstruireListeRuptures();
  TIntegrationQR* IQR();
  void ConstruireRequetePortee();
  bool FinDeDonnees();
  bool DebutDeDonnees();
  void AbandonnerTravail();
  void DebutTravail(const std::string& NomSpool, IImprimantePDF* PDF);
  void FinTravail(IImprimantePDF* PDF);
  // Printing (pagination).
  void ImprimerMiseEnPage();
  void ImprimerFondDePage();
  void ImprimerEtatDetail();
  void ImprimerEditionQR();
  void ImprimerPDF(TFeuilleProgression* ProgressionImprimer, const std::string& TexteProgression);
  void ImprimerClasseur();
  void ConvertirExcelEnPdf(bool Interaction = false);
  bool TraiterAvecMacros(const std::string& Fichier, bool Enregistrer, const std::string& Cible);
  TCOle* ComposantOleAncre();
  std::string DossierConversion();
  void ImprimerStylesSurPDF(int Page);
  void ConvertirWordEnPdf();
  bool ImprimerBande(int32_t Y, TCBande& Bande, bool Fusion);
  void ImprimerComposant(TCComposant& C);
  void PlacerBande(TCBande& Bande);
  void CalculerCumuls(TCBande& Bande);
  void CompleterPage();
  std::string CleRupture(int n);
  void ImprimerRupture(int n);
  void ImprimerZoneCommentaire();
  void ImprimerTampons();
  void NouvellePage(bool Tampons);
  void CreerEtiquette();
  int32_t Espacement(const TCBande& Bande) const;
  TCBande* PiedDePage() { return FBandes.NbComposants() ? FBandes.LComposant(FBandes.NbComposants()) : nullptr; }

  std::string FFichierSource;
  std::string FFichierSourceOrigine;
  std::string FPortee;
  TEnregHeader FHeader;
  TTypeChampsVivants FTypeChampsVivants = tcvOrigine;
  TListeComposants FComposants;
  TListeComposants FComposantsVivants;
  TListeComposants FComposantsOle;
  TListeBandes FBandes;
  TListeBandes FListeRuptures;
  TPoliceCanevas FFontZoneCommentaire;
  bool FAvecFontZone = false;
  TMemTable* FDonnees = nullptr;
  std::unique_ptr<TMemTable> FDonneesPropres;
  bool FTermine = true;
  bool FEtatVide = false;
  int32_t FNbPagesReel = 0;
  int32_t FNumPageEnCoursImpression = 0;
  int FDetail = -1;
  std::unique_ptr<TCBande> FDPDt;
  TIntegrationQR* FIQR = nullptr;
  std::unique_ptr<TIntegrationQR> FIQRPropre;
  std::unique_ptr<TQRPageListVRE> FQRPageListVRE;
  IImprimantePDF* FWPPDFPrinterInterne = nullptr;
  std::unique_ptr<IImprimantePDF> FImprimantePDFCreee;
  std::unique_ptr<IDocumentPDF> FPrevisualisateurPDF;
  bool FRecalculDemande = false;
  std::vector<TAppelMacro> FMacros;
  // The folders of this engine's conversions, removed with it.
  std::vector<std::string> FDossiersConversion;
  int32_t FLargeurEtiquette = 0;
  int32_t FHauteurEtiquette = 0;
  // The print position of the band document being printed.
  int32_t FY = 0;
};

// An entry of the preview's list of loaded documents.
struct TInfosEtat {
  TImpressionVRE* IVRE = nullptr;
  bool ImprimerEtat = false;  // selected for printing
  bool SurSommaire = false;   // listed in the summary
};

// The preview's list of loaded documents (positions from 0). It owns its entries; it frees an engine only
// when told so at removal.
class TListeImpressionVRE {
public:
  TListeImpressionVRE() = default;
  ~TListeImpressionVRE() { ToutSupprimer(false); }
  TListeImpressionVRE(const TListeImpressionVRE&) = delete;
  TListeImpressionVRE& operator=(const TListeImpressionVRE&) = delete;
  void Ajouter(TImpressionVRE* IVRE, bool ImprimerEtat, bool SurSommaire);
  void Supprimer(int N, bool SupprimerIVRE);
  // From the last entry to the first.
  void ToutSupprimer(bool SupprimerIVRE);
  int Count() const { return static_cast<int>(FListe.size()); }
  const TInfosEtat& Elements(int N) const { return *FListe.at(static_cast<size_t>(N)); }
  void SetElements(int N, const TInfosEtat& Valeur) { *FListe.at(static_cast<size_t>(N)) = Valeur; }
  bool ImprimerEtat(int N) const { return Elements(N).ImprimerEtat; }
  void SetImprimerEtat(int N, bool Valeur);
  bool SurSommaire(int N) const { return Elements(N).SurSommaire; }
  void SetSurSommaire(int N, bool Valeur);
  int NbSelectionnes() const;

private:
  std::vector<std::unique_ptr<TInfosEtat>> FListe;
};

// The kind of every live field from its kind as read and the live-field format.
uint8_t TypeChampVivant(uint8_t TypeOrigine, TTypeChampsVivants Format);

// The scope query's text: every column of Table, restricted by the scope values on the break fields (as
// text literals), with the layout-index condition and order, or ordered by the break fields. Table and
// fields must be columns the caller has checked: they are written as quoted identifiers.
std::string TexteRequetePortee(const std::string& Table, const std::vector<std::string>& ChampsRupture,
                               const std::string& Portee, bool UtiliseVREIndex);

// Merge codes: "field;key".
std::string ExtraireCodeFusion(const std::string& Code, bool Cle);
std::string AssemblerCodeFusion(const std::string& Champ, const std::string& Cle);

}  // namespace kel
