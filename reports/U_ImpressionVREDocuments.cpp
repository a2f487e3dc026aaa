// TImpressionVRE: spreadsheet, word-processor and PDF documents. The office suite converts the first two to
// PDF (the program's automation macros become a full recalculation); a PDF prints page by page, under the
// stamps, on every destination.
#include <unistd.h>

#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "dossier/context/NomsProgrammes.h"
#include "reports/U_FeuilleProgression.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

bool MemeNomMacro(const std::string& a, const char* b) {
  const std::string bb = b;
  return a.size() == bb.size() && std::equal(a.begin(), a.end(), bb.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

TFormatEtat TImpressionVRE::FormatEtatImpression() {
  switch (FormatEtat()) {
    case feExcel:
      if (FichierExcelEnPdf.empty()) ConvertirExcelEnPdf();
      if (!FichierExcelEnPdf.empty()) return fePDF;
      return FichierStyle.empty() ? feExcel : feVRE;
    case feWord:
      if (FichierWordEnPdf.empty()) ConvertirWordEnPdf();
      return fePDF;
    default: return FormatEtat();
  }
}

void TImpressionVRE::ExecuterMacroXLS(bool Interaction) {
  if (Macro.empty() || ExecutionMacro == emJamais || (ExecutionMacro == emInteraction && !Interaction)) return;
  TAppelMacro appel = DecouperMacro(Macro);
  if (!FichierMacro.empty())
    // The add-in and its macros are the spreadsheet application's own: nothing here can install them.
    KELLog::Signaler("Installation de la macro complémentaire \"" + FichierMacro + "\" impossible");
  if (MemeNomMacro(appel.Nom, "MajLiaison") || MemeNomMacro(appel.Nom, "RecalculClasseur")) {
    FRecalculDemande = true;
    return;
  }
  if (!appel.Nom.empty()) FMacros.push_back(std::move(appel));
}

void TImpressionVRE::ForcerCalculExcel() {
  if (MacroForcerCalculExcel.empty()) return;
  const std::string nom = Trim(MacroForcerCalculExcel.substr(0, MacroForcerCalculExcel.find(';')));
  if (MemeNomMacro(nom, "MajLiaison") || MemeNomMacro(nom, "RecalculClasseur")) {
    FRecalculDemande = true;
    return;
  }
  if (!nom.empty()) FMacros.push_back({nom, {}});
}

// The workbook File through the office suite with the macros waiting, which go with it.
bool TImpressionVRE::TraiterAvecMacros(const std::string& Fichier, bool Enregistrer, const std::string& Cible) {
  const std::vector<TAppelMacro> macros = std::move(FMacros);
  FMacros.clear();
  if (!TServicesImpressionVRE::TraiterClasseur)
    throw EMoteurImpression(ceGenerationImpossible, FFichierSource + " / \"Macro \"" + macros.front().Nom +
                                                        "\" : aucune suite bureautique pour l'exécuter\"");
  return TServicesImpressionVRE::TraiterClasseur(Fichier, macros, Enregistrer, Cible);
}

void TImpressionVRE::RafraichirLiensOLE() {
  for (int i = 1; i <= FComposantsOle.NbComposants(); ++i) static_cast<TCOle*>(FComposantsOle.LComposant(i))->Rafraichir();
}

// A folder of its own in the user's temporary folder for one conversion: two engines, or two programs,
// converting documents of the same name never write over each other's copy or PDF.
std::string TImpressionVRE::DossierConversion() {
  std::string modele = (fs::path(KELChemin::GetCheminTempUtilisateur()) / "etatXXXXXX").string();
  if (!::mkdtemp(modele.data())) throw EMoteurImpression(ceEcritureImpossible, modele);
  FDossiersConversion.push_back(modele);
  return modele;
}

void TImpressionVRE::ConvertirExcelEnPdf(bool Interaction) {
  const fs::path temp = DossierConversion();
  const fs::path copie = temp / fs::path(FFichierSource).filename();
  fs::copy_file(FFichierSource, copie, fs::copy_options::overwrite_existing);
  FRecalculDemande = false;
  FMacros.clear();
  ExecuterMacroXLS(Interaction);
  // "MajLiaison" then "RecalculClasseur" always run on a conversion: the whole workbook is recalculated, and a
  // link to another workbook that cannot be reached shows as an error rather than as its last value.
  KELLog::Signaler("Recalcul complet du classeur \"" + FFichierSource + "\" (MajLiaison, RecalculClasseur)");
  const fs::path pdf = fs::path(copie).replace_extension(".pdf");
  std::error_code ec;
  fs::remove(pdf, ec);
  // The document's own macros run in the copy, which is saved, then converted, in one go of the suite.
  const bool ok = !FMacros.empty() ? TraiterAvecMacros(copie, true, pdf)
                                   : TServicesImpressionVRE::ConvertirEnPdf && TServicesImpressionVRE::ConvertirEnPdf(copie, pdf, true);
  if (ok && fs::exists(pdf))
    FichierExcelEnPdf = pdf.string();
  else
    KELLog::Signaler("Conversion en PDF du classeur \"" + FFichierSource + "\" impossible");
}

void TImpressionVRE::InteractionClasseur() {
  if (!TServicesImpressionVRE::EditerDocument || !TServicesImpressionVRE::EditerDocument(FFichierSource, true))
    throw EMoteurImpression(ceInteractionImpossible, FFichierSource);
  // The workbook as the user left it: its PDF made again, the macro for interaction run on the way.
  LibererPrevisualisateurPDF();
  FichierExcelEnPdf.clear();
  ConvertirExcelEnPdf(true);
}

void TImpressionVRE::InteractionTraitementTexte() {
  // The document itself, not the PDF it was printed from.
  const std::string document = FFichierSourceOrigine.empty() ? FFichierSource : FFichierSourceOrigine;
  if (!TServicesImpressionVRE::EditerDocument || !TServicesImpressionVRE::EditerDocument(document, false))
    throw EMoteurImpression(ceInteractionImpossible, document);
  KelMessageDlg::Afficher("Cliquez sur OK pour rafraichir l'aperçu.", mtInformation, mbOKSeul);
  LibererPrevisualisateurPDF();
  FichierWordEnPdf.clear();
  SetFichierSource(document);
}

void TImpressionVRE::ConvertirWordEnPdf() {
  const fs::path cible = fs::path(DossierConversion()) / fs::path(FFichierSource).filename().replace_extension(".pdf");
  std::error_code ec;
  fs::remove(cible, ec);
  const bool ok =
      TServicesImpressionVRE::ConvertirEnPdf && TServicesImpressionVRE::ConvertirEnPdf(FFichierSource, cible, false);
  if (!ok || !fs::exists(cible))
    throw EMoteurImpression(ceGenerationImpossible, FFichierSource + " / \"Conversion en PDF impossible\"");
  FichierWordEnPdf = cible.string();
}

// The external link's print: the office suite opens the workbook, runs its macro and its recalculation macro
// and prints it, unsaved, to a file of its own, which the program printer prints as a job of its own, one
// copy, on the printer it has selected: the program printer's job, when one is open, ends first so that the
// workbook's takes its place, and (when this engine manages the spooler) a new one opens after it.
void TImpressionVRE::ImprimerClasseur() {
  IImprimantePapier* papier = TImprimantesGlobales::ImprimanteGlobale;
  if (!papier)
    throw EMoteurImpression(ceAutreErreur, Format("La destination d'impression n'est pas correcte (%d) !", static_cast<int>(diImprimante)));
  FMacros.clear();
  ExecuterMacroXLS(false);
  ForcerCalculExcel();
  const fs::path imprime = fs::path(DossierConversion()) / fs::path(FFichierSource).filename().replace_extension(".pdf");
  const std::vector<TAppelMacro> macros = std::move(FMacros);
  FMacros.clear();
  if (!TServicesImpressionVRE::TraiterClasseur || !TServicesImpressionVRE::TraiterClasseur(FFichierSource, macros, false, imprime) ||
      !TServicesImpressionVRE::OuvrirPDF)
    throw EMoteurImpression(ceGenerationImpossible, FFichierSource + " / \"Impression par la suite bureautique impossible\"");
  std::unique_ptr<IDocumentPDF> pages = TServicesImpressionVRE::OuvrirPDF(imprime.string());
  if (!pages) throw EMoteurImpression(ceOuvertureImpossible, imprime.string());
  // An open job would be aborted by the workbook's: ended, so that nothing of it is lost.
  if (papier->Printing()) papier->EndDoc();
  const int n = pages->NbPages();
  double l = 0, h = 0;
  if (n > 0) pages->TaillePage(1, l, h);
  papier->BeginDoc(l >= h && n > 0 ? poLandscape : poPortrait, "Liaison externe");
  for (int p = 1; p <= n; ++p) {
    if (p > 1) papier->NewPage();
    if (!papier->AjouterPagePDF(imprime.string(), p, nullptr)) {
      const TInfosMargesImp m = papier->InfosMargesImp();
      pages->DessinerPage(p, papier->Canevas(), {0, 0, m.Page.Right, m.Page.Bottom});
    }
  }
  papier->EndDoc();
  FNumPageEnCoursImpression = n;
  if (GestionSpool) papier->BeginDoc(papier->Orientation(), TitreApplication() + " (continue après impression état externe)");
}

TCOle* TImpressionVRE::ComposantOleAncre() {
  if (FichierExcelEnPdf.empty()) return nullptr;
  for (int i = 1; i <= FComposantsOle.NbComposants(); ++i)
    if (FComposantsOle.LComposant(i)->AncreStyle != esAucun) return static_cast<TCOle*>(FComposantsOle.LComposant(i));
  return nullptr;
}

// The style components of a converted workbook printed over its PDF page.
void TImpressionVRE::ImprimerStylesSurPDF(int Page) {
  if (FichierExcelEnPdf.empty() || !(DestImp == diImprimante || DestImp == diPrevu || DestImp == diPDF)) return;
  for (int i = 1; i <= FComposants.NbComposants(); ++i) {
    TCComposant* c = FComposants.LComposant(i);
    if (c->AncreStyle == esAucun || dynamic_cast<TCOle*>(c)) continue;
    if (auto* dyna = dynamic_cast<TCDyna*>(c)) {
      dyna->Evaluer();
    } else if (auto* systeme = dynamic_cast<TCSysteme*>(c)) {
      systeme->NumeroDePageLocal = Page;
      if (systeme->Code() == "PAGE(G)") systeme->NbPagesAvant = NbPagesAvant;
      systeme->Evaluer();
    }
    TRectVRE r;
    c->Imprime(DestImp, r);
  }
}

IDocumentPDF* TImpressionVRE::CreerPrevisualisateurPDF() {
  if (FPrevisualisateurPDF) return FPrevisualisateurPDF.get();
  if (TServicesImpressionVRE::OuvrirPDF) FPrevisualisateurPDF = TServicesImpressionVRE::OuvrirPDF(FFichierSource);
  if (!FPrevisualisateurPDF) throw EMoteurImpression(ceOuvertureImpossible, FFichierSource);
  double l = 0, h = 0;
  if (FPrevisualisateurPDF->NbPages() > 0) FPrevisualisateurPDF->TaillePage(1, l, h);
  FHeader.DefinirOrientation(l < h ? poPortrait : poLandscape);
  return FPrevisualisateurPDF.get();
}

void TImpressionVRE::LibererPrevisualisateurPDF() {
  if (!FPrevisualisateurPDF) return;
  // The preview may still show this viewer's pages, with this engine's stamps over them.
  if (TImprimantesGlobales::PrinterPrevu) TImprimantesGlobales::PrinterPrevu->OublierSource(*FPrevisualisateurPDF);
  FPrevisualisateurPDF.reset();
}

void TImpressionVRE::SurChangementPagePDF(int Page) {
  // A page change of the preview: its additions go to the preview, whatever this engine printed since.
  const TDestinationImpression avant = DestImp;
  DestImp = diPrevu;
  try {
    ImprimerTampons();
    ImprimerStylesSurPDF(Page);
  } catch (...) {
    DestImp = avant;
    throw;
  }
  DestImp = avant;
}

void TImpressionVRE::ImprimerPDF(TFeuilleProgression* Progression, const std::string& TexteProgression) {
  const bool depuisExcel = !FichierExcelEnPdf.empty();
  if (depuisExcel)
    SetFichierSource(FichierExcelEnPdf);
  else if (!FichierWordEnPdf.empty())
    SetFichierSource(FichierWordEnPdf);
  if (depuisExcel) LibererPrevisualisateurPDF();
  IDocumentPDF* pdf = CreerPrevisualisateurPDF();
  const int n = pdf->NbPages();
  FNumPageEnCoursImpression = n;
  const TDestinationImpression d = DestImp;
  switch (d) {
    case diNeant:
    case diEMF: ImpDebutDocument(d == diEMF ? diPrevu : d, FHeader.Orientation(), FFichierSource); break;
    case diImprimante:
    case diPDF:
      if (GestionSpool) ImpDebutDocument(d, FHeader.Orientation(), std::string(), FWPPDFPrinterInterne);
      break;
    case diPrevu: {
      // The preview shows the viewer's pages themselves; this engine only adds its stamps and styles.
      IEnregistreurPages* prevu = TImprimantesGlobales::PrinterPrevu;
      if (!prevu)
        throw EMoteurImpression(ceAutreErreur, Format("La destination d'impression n'est pas correcte (%d) !",
                                                      static_cast<int>(d)));
      prevu->DefinirOrientation(FHeader.Orientation());
      prevu->DebuterAvecSource(*pdf, [this](int Page) { SurChangementPagePDF(Page); });
      break;
    }
    default: break;
  }
  if (d == diFichiers || d == diFenModif) throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
  if (d != diPrevu) {
    const int derniere = d == diNeant ? std::min(n, 1) : n;
    const auto canevas = [&]() -> ICanevas& {
      switch (d) {
        case diNeant: return TImprimantesGlobales::PrinterPagination->Canevas();
        case diEMF: return TImprimantesGlobales::PrinterPrevu->Canevas();
        case diImprimante: return TImprimantesGlobales::ImprimanteGlobale->Canevas();
        default: return ObtenirImprimantePDF(FWPPDFPrinterInterne)->Canevas();
      }
    };
    const TDestinationImpression dPage = d == diEMF ? diPrevu : d;
    for (int p = 1; p <= derniere; ++p) {
      if (d != diNeant && Progression) Progression->SetTexte(TexteProgression + Format(" (Page %d/%d)", p, n));
      double l = 0, h = 0;
      pdf->TaillePage(p, l, h);
      if (p > 1) {
        if (d == diPDF) ObtenirImprimantePDF(FWPPDFPrinterInterne)->DefinirOrientation(l >= h ? poLandscape : poPortrait);
        NouvellePage(true);
      }
      TRectVRE page = TServicesImpressionVRE::TaillePage
                          ? TServicesImpressionVRE::TaillePage(dPage, FWPPDFPrinterInterne)
                          : TRectVRE{0, 0, LargeurPageOrg(), HauteurPageOrg()};
      // A workbook laid out with a style file: its pages go into the sheet's place, under the style components.
      TCOle* ole = (d == diPDF || d == diImprimante) ? ComposantOleAncre() : nullptr;
      if (ole && d == diPDF) page = {ole->Left(), ole->Top(), page.Right - ole->Left(), page.Bottom - ole->Top()};
      // On paper the sheet's corner is mapped to the printer like any component.
      if (ole && d == diImprimante) {
        const TRectVRE o = ole->RectangleDestination(diImprimante);
        page = {o.Left, o.Top, page.Right, page.Bottom};
      }
      // Both printers take the page as it is, under the stamps: its text stays text. The paper printer gives it
      // its own size, turned to the sheet's orientation, unless it goes into the sheet's place.
      bool posee = false;
      if (d == diPDF) posee = ObtenirImprimantePDF(FWPPDFPrinterInterne)->AjouterPagePDF(FFichierSource, p, page);
      if (d == diImprimante && TImprimantesGlobales::ImprimanteGlobale)
        posee = TImprimantesGlobales::ImprimanteGlobale->AjouterPagePDF(FFichierSource, p, ole ? &page : nullptr);
      if (!posee) pdf->DessinerPage(p, canevas(), page);
      if (ole) ImprimerStylesSurPDF(p);
    }
    ImprimerTampons();
    if (Progression) Progression->SetTexte(TexteProgression);
  }
  FinTravail(FWPPDFPrinterInterne);
  if (depuisExcel) SetFichierSource(FFichierSourceOrigine);
  FNumPageEnCoursImpression = n;
}

}  // namespace kel
