// TImpressionVRE: printing and pagination (the class and its loading are in U_ImpressionVRE.cpp).
#include <filesystem>

#include "data/U_KELTable.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_Chart.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace {

// Runs one report to the destination held in DestImp, with Imprimer as the entry point that sends
// each format to its own routine. A laid-out report opens its job and dataset in
// ImprimerMiseEnPage, then goes through the page-background path or the detail path, where
// ImprimerRupture walks the groups, PlacerBande decides page breaks and ImprimerBande evaluates
// and draws a band with its children. FY, the height already used on the page, and
// FNumPageEnCoursImpression are shared by these steps. A job must be opened before any band is
// drawn and closed after the last stamps.
bool DestinationFichiers(TDestinationImpression D) { return D == diFichiers || D == diFenModif; }

// The canvas of a destination as the engine draws on it (report edition pages, the empty-edition notice).
ICanevas* CanevasDestination(TDestinationImpression D, IImprimantePDF* PDF) {
  // A null result means there is nothing to draw on: the printer is not set, or the destination
  // writes records instead of drawing. diEMF has no canvas of its own and borrows the preview's.
  switch (D) {
    case diNeant: return TImprimantesGlobales::PrinterPagination ? &TImprimantesGlobales::PrinterPagination->Canevas() : nullptr;
    case diPrevu:
    case diEMF: return TImprimantesGlobales::PrinterPrevu ? &TImprimantesGlobales::PrinterPrevu->Canevas() : nullptr;
    case diImprimante:
      return TImprimantesGlobales::ImprimanteGlobale ? &TImprimantesGlobales::ImprimanteGlobale->Canevas() : nullptr;
    case diPDF: {
      IImprimantePDF* p = ObtenirImprimantePDF(PDF);
      return p ? &p->Canevas() : nullptr;
    }
    default: return nullptr;
  }
}

}  // namespace

// The lock is recursive, so a print started from within another on the same thread does not block
// itself. Errors of the engine leave with their own code, while other standard exceptions are
// wrapped as ceGenerationImpossible with the source file's name.
void TImpressionVRE::Imprimer(TFeuilleProgression* ProgressionImprimer, const std::string& TexteProgression) {
  KELLog::Signaler(Format("Génération de l'état \"%s\" (mode : %d)", FFichierSource, static_cast<int>(DestImp)));
  std::lock_guard<std::recursive_mutex> verrou(VerrouImpression());
  FTermine = false;
  // Sets FTermine on each way out, exceptions included. Being declared after the lock, it is
  // destroyed first, so the flag is already true when another thread gets the lock.
  struct TFin {
    bool& Termine;
    ~TFin() { Termine = true; }
  } fin{FTermine};
  try {
    // A multithreaded PDF print works on a printer of this engine's own. FImprimantePDFCreee owns
    // it and FWPPDFPrinterInterne only points to it, so a later print finds the pointer set and
    // uses the same printer again.
    if (DestImp == diPDF && MultiThread) {
      if (!FWPPDFPrinterInterne) {
        if (!TServicesImpressionVRE::CreerImprimantePDF)
          throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
        FImprimantePDFCreee = TServicesImpressionVRE::CreerImprimantePDF(FichierDestination, PDFModes);
        FWPPDFPrinterInterne = FImprimantePDFCreee.get();
      }
      // The old file is removed and the name set only between jobs; a job in progress keeps the
      // file it began with.
      if (!FichierDestination.empty() && !FWPPDFPrinterInterne->EnCours()) {
        std::error_code ec;
        std::filesystem::remove(FichierDestination, ec);
        FWPPDFPrinterInterne->DefinirNomFichier(FichierDestination);
      }
    }
    if (FormatEtat() != feVRE && BarreDeProgression) BarreDeProgression->DefinirPosition(BarreDeProgression->Max());
    FNumPageEnCoursImpression = 1;
    // This call may convert a workbook or a word-processor document first, and then answers fePDF,
    // so the feExcel case is reached only when no PDF could be made and there is no style file.
    switch (FormatEtatImpression()) {
      case feWord:
      case fePDF: ImprimerPDF(ProgressionImprimer, TexteProgression); break;
      case feExcel:
        // A workbook that stayed a workbook is printed on paper by the office suite, as it lays it out.
        if (DestImp == diImprimante) ImprimerClasseur();
        else ImprimerMiseEnPage();
        break;
      case feCmt: throw EMoteurImpression(ceAutreErreur, "Etat \"cmt\" non imprimable directement !");
      case feQuickRep: ImprimerEditionQR(); break;
      default: ImprimerMiseEnPage(); break;
    }
    // The page counter starts at 1 and grows with each NouvellePage, so after the run it is the
    // page total. A run to diNeant can thus supply NbPages for a later real print.
    if (GestionAutoPagination) NbPages = FNumPageEnCoursImpression;
    FNbPagesReel = FNumPageEnCoursImpression;
    if (BarreDeProgression) BarreDeProgression->DefinirPosition(0);
    if (DestImp == diNeant) CreerEtiquette();
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("Génération de l'état impossible (%s) !", FFichierSource) + " (\"" + e.what() + "\")");
    AbandonnerTravail();
    if (dynamic_cast<const EMoteurImpression*>(&e)) throw;
    throw EMoteurImpression(ceGenerationImpossible, FFichierSource + " / \"" + e.what() + "\"");
  }
}

// A print that failed half-way leaves its printer open, which would refuse or spoil the next job: the job is
// aborted. A failure of the abort itself must not hide the print's own error.
void TImpressionVRE::AbandonnerTravail() {
  try {
    TDestinationImpression d = DestImp;
    // An EMF print is recorded by the preview printer, so that is the job to cancel.
    if (d == diEMF) d = diPrevu;
    if (DestinationFichiers(d)) {
      ImprimanteIVFGlobale().FinDocument();
      return;
    }
    // Without GestionSpool this engine did not open the paper or PDF job, so it must not abort it
    // either.
    if ((d == diImprimante || d == diPDF) && !GestionSpool) return;
    IImprimantePDF* pdf = d == diPDF ? FWPPDFPrinterInterne : nullptr;
    if (ImpEnCours(d, pdf)) ImpAnnuler(d, pdf);
  } catch (const std::exception&) {
  }
}

// Pairs with FinTravail, and both must keep the same cases. For paper and PDF the job is opened
// here only under GestionSpool; otherwise the pages are added to a job managed elsewhere.
void TImpressionVRE::DebutTravail(const std::string& NomSpool, IImprimantePDF* PDF) {
  const TOrientationImpression o = FHeader.Orientation();
  switch (DestImp) {
    case diNeant: ImpDebutDocument(diNeant, o, NomSpool); break;
    case diPrevu:
    case diEMF: ImpDebutDocument(diPrevu, o, NomSpool); break;
    case diImprimante:
    case diPDF:
      if (GestionSpool) ImpDebutDocument(DestImp, o, NomSpool, PDF);
      break;
    default: break;
  }
}

void TImpressionVRE::FinTravail(IImprimantePDF* PDF) {
  switch (DestImp) {
    case diNeant: ImpFinDocument(diNeant); break;
    case diPrevu:
    case diEMF:
      ImpFinDocument(diPrevu);
      // Saved only once the preview's document has ended, since the EMF pages are recorded there.
      if (DestImp == diEMF && TServicesImpressionVRE::SauverEtatEMF) TServicesImpressionVRE::SauverEtatEMF(FichierDestination);
      break;
    case diImprimante:
    case diPDF:
      if (GestionSpool) ImpFinDocument(DestImp, PDF);
      break;
    default: break;
  }
}

// Order matters: the output is opened, the dataset put on its first record and the totals cleared
// before any band prints. The output is closed last, by the counterpart of the call that opened
// it.
void TImpressionVRE::ImprimerMiseEnPage() {
  if (BarreDeProgression) {
    BarreDeProgression->DefinirMax(100);
    BarreDeProgression->DefinirPosition(100);
    BarreDeProgression->DefinirVisible(true);
  }
  if (DestinationFichiers(DestImp)) {
    FHeader.DefinirNomEtat(utf8::Debut(FFichierSource, 64));
    ImprimanteIVFGlobale().DebutDocument(FichierDestination, FHeader);
  } else {
    DebutTravail(FFichierSource, FWPPDFPrinterInterne);
  }
  if (FDonnees) {
    // A dataset that is already open is rewound, not reopened. A closed table is switched to
    // complete loading before it opens.
    if (FDonnees->Active()) {
      FDonnees->First();
    } else if (auto* table = dynamic_cast<TKELTable*>(FDonnees)) {
      table->SetModeChargement(mcComplet);
      table->FastOpen();
    } else {
      FDonnees->Open();
    }
  }
  // Totals left by an earlier run, such as the pagination pass, would otherwise be added to this
  // one.
  for (int i = 1; i <= FComposantsVivants.NbComposants(); ++i)
    if (auto* calcul = dynamic_cast<TCCalcul*>(FComposantsVivants.LComposant(i))) calcul->SetEnDecimal(0);
  if (FDP())
    ImprimerFondDePage();
  else
    ImprimerEtatDetail();
  // Only a dataset owned by this engine is closed; one supplied from outside stays open.
  if (FDonneesPropres && FDonnees == FDonneesPropres.get()) FDonnees->Close();
  if (DestinationFichiers(DestImp))
    ImprimanteIVFGlobale().FinDocument();
  else
    FinTravail(FWPPDFPrinterInterne);
  if (BarreDeProgression) BarreDeProgression->DefinirVisible(false);
}

// Prints the first band as a whole page: once per record for taNormal, once for taEnreg, and for
// taCommentaire as many times as the text of its first comment block needs. Page breaks pass false
// because the stamps are already printed among the band's children.
void TImpressionVRE::ImprimerFondDePage() {
  if (FBandes.NbComposants() == 0) return;
  TCBande& bande = *FBandes.LComposant(1);
  TCCommentaire* bloc = nullptr;
  for (int i = 1; i <= bande.ComposantsEnfants().NbComposants() && !bloc; ++i)
    bloc = dynamic_cast<TCCommentaire*>(bande.ComposantsEnfants().LComposant(i));
  switch (FHeader.TypeAcces()) {
    case taNormal:
      VerifierSourceDeDonnees();
      while (!FinDeDonnees()) {
        ImprimerBande(0, bande, true);
        FDonnees->Next();
        // The break comes only when another record follows, so three records give two breaks and
        // no blank last page.
        if (!FinDeDonnees()) NouvellePage(false);
      }
      break;
    case taEnreg:
      if (bloc) bloc->LgnDebut = 0;
      ImprimerBande(0, bande, true);
      break;
    case taCommentaire: {
      if (!bloc) throw EMoteurImpression(ceErreurFormatCommentaires, FFichierSource);
      ImprimerBande(0, bande, true);
      // A line that never fits would otherwise give pages without end.
      int precedente = -1;
      // LgnDebut is the line where the next page resumes, and 0 means the text is finished. With
      // values 40, 80, then 0 after successive prints, the text takes three pages.
      while (bloc->LgnDebut != 0 && bloc->LgnDebut != precedente) {
        precedente = bloc->LgnDebut;
        NouvellePage(false);
        ImprimerBande(0, bande, true);
      }
      break;
    }
  }
}

void TImpressionVRE::ImprimerComposant(TCComposant& C) {
  if (DestinationFichiers(DestImp)) {
    ImprimanteIVFGlobale().Imprimer(C.Enregistrement());
  } else {
    TRectVRE r;
    C.Imprime(DestImp, r);
  }
}

// Prepares the band's children, then draws the band and its children with its top at Y. Returns
// false when the band is masked, and callers then leave FY where it is.
bool TImpressionVRE::ImprimerBande(int32_t Y, TCBande& Bande, bool Fusion) {
  if (SurImprimerBande) SurImprimerBande(Bande);
  // The callback just above may set Masquer. It is cleared here, so it hides a single print and
  // has to be set again for the next one.
  if (Bande.Masquer) {
    Bande.Masquer = false;
    return false;
  }
  TListeComposants& enfants = Bande.ComposantsEnfants();
  const std::string cheminCom = FHeader.CheminCom();
  const std::string fichierCom = FHeader.FichierCom();
  for (int i = 1; i <= enfants.NbComposants(); ++i) {
    TCComposant* c = enfants.LComposant(i);
    c->NumeroDePageLocal = FNumPageEnCoursImpression;
    // A comment block takes the header's comment file when there is one, else keeps the one its layout names,
    // and reads it again; a block that names no file stays empty.
    if (auto* com = dynamic_cast<TCCommentaire*>(c)) {
      if (!cheminCom.empty()) com->Chemin = cheminCom;
      if (!fichierCom.empty()) com->Fichier = fichierCom;
      if (!com->Fichier.empty()) com->ChargerFichierRTF();
    }
  }
  // The pagination pass skips evaluation and draws the components with the contents they have.
  if (DestImp != diNeant) {
    // Every calculation of the band is invalidated before the next loop computes one, so none is
    // left with a result from the previous print when another is evaluated.
    for (int i = 1; i <= enfants.NbComposants(); ++i)
      if (auto* calcul = dynamic_cast<TCCalcul*>(enfants.LComposant(i))) {
        calcul->InvaliderResultat();
        if (auto* cd = dynamic_cast<TCCalculDyna*>(calcul)) cd->Fusion();
      }
    for (int i = 1; i <= enfants.NbComposants(); ++i) {
      TCComposant* c = enfants.LComposant(i);
      if (auto* chart = dynamic_cast<TCChart*>(c)) {
        chart->MAJSeries();
      } else if (auto* rubrique = dynamic_cast<TCRubrique*>(c)) {
        if (Fusion) rubrique->Fusion();
      } else if (auto* systeme = dynamic_cast<TCSysteme*>(c)) {
        if (systeme->Code() == "PAGE(G)") systeme->NbPagesAvant = NbPagesAvant;
        systeme->Evaluer();
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(c)) {
        // Only calculations without a cumulative type are computed here; the others are fed by
        // CalculerCumuls after each detail band.
        if (calcul->TypeCalcul == tcAucun) {
          calcul->Calculer(false);
          if (auto* cd = dynamic_cast<TCCalculDyna*>(calcul)) {
            try {
              cd->MAJDonnees();
            } catch (const std::exception&) {
            }
          }
        }
      } else if (auto* dyna = dynamic_cast<TCDyna*>(c)) {
        dyna->Evaluer();
      }
    }
  }
  // Bounds hold the design position and are moved only for the drawing. A child designed at 320 in
  // a band at 300 prints at 1020 when Y is 1000, then both get their design bounds back for the
  // next print.
  const TRectVRE rb = Bande.BoundsRect();
  Bande.SetBounds({rb.Left, Y, rb.Right, Y + rb.Hauteur()});
  ImprimerComposant(Bande);
  Bande.SetBounds(rb);
  const bool documentBandes = !FDP();
  for (int i = 1; i <= enfants.NbComposants(); ++i) {
    TCComposant* c = enfants.LComposant(i);
    // In a report made of bands the stamps belong to the page and ImprimerTampons prints them;
    // drawing them here would repeat them with each band.
    if (documentBandes && dynamic_cast<TCTampon*>(c)) continue;
    const TRectVRE r = c->BoundsRect();
    const int32_t d = Y - rb.Top;
    c->SetBounds({r.Left, r.Top + d, r.Right, r.Bottom + d});
    ImprimerComposant(*c);
    c->SetBounds(r);
    // A total restarts once printed, so one in a group's end band covers that group and one in the
    // page footer covers that page. A masked band returned earlier and keeps its total running.
    if (DestImp != diNeant)
      if (auto* calcul = dynamic_cast<TCCalcul*>(c); calcul && calcul->TypeCalcul != tcAucun) calcul->SetEnDecimal(0);
  }
  return true;
}

// One unit separates coloured bands on these destinations; PDF and file output get none. Three
// coloured bands of 20 therefore take 63 units instead of 60.
int32_t TImpressionVRE::Espacement(const TCBande& Bande) const {
  const bool papier = DestImp == diNeant || DestImp == diImprimante || DestImp == diPrevu || DestImp == diEMF;
  return papier && Bande.Color() != clWhite ? 1 : 0;
}

// Prints a band at FY, first changing page if it would run into the footer's place. With a page of
// 1000, a footer of 50 and a band of 40, it still fits at FY 910 but not at 911.
void TImpressionVRE::PlacerBande(TCBande& Bande) {
  TCBande& pied = *PiedDePage();
  const int32_t H = HauteurPageOrg();
  const int32_t espace = Espacement(Bande);
  const bool debordement = FY + Bande.Height() + pied.Height() > H;
  if (FY == 0 || debordement) {
    // The footer goes out before the new band is counted, so its totals stop at the last band
    // really on this page. CompleterPage must follow before the page changes, as it fills the gap
    // measured from the current FY.
    if (FY > 0) ImprimerBande(H - pied.Height(), pied, false);
    if (debordement) {
      CompleterPage();
      NouvellePage(true);
    }
    TCBande& entete = *FBandes.LComposant(1);
    // A masked header takes no room: the band then starts at the top of the page.
    FY = ImprimerBande(0, entete, false) ? entete.Height() + espace : 0;
  }
  const bool imprimee = ImprimerBande(FY, Bande, true);
  const auto* rupture = dynamic_cast<const TCRupture*>(&Bande);
  const bool detail = Bande.TypeBande() == tbDetail;
  // The bar's maximum is the record count, so it advances for bands that use up a record: a
  // detail, or a group start that reads one itself.
  if (BarreDeProgression && (detail || (Bande.TypeBande() == tbDebutRupture && rupture && rupture->Lecture)))
    BarreDeProgression->DefinirPosition(BarreDeProgression->Position() + 1);
  if (detail && imprimee) CalculerCumuls(Bande);
  if (imprimee) FY += Bande.Height() + espace;
  // Child bands follow their parent through recursion, one after another, even when the parent was
  // masked. A band built on the fly is not in FBandes and has no children to place.
  const int position = FBandes.RechercherComposant(&Bande);
  if (position > 0 && position < FBandes.NbComposants() && FBandes.LComposant(position + 1)->TypeBande() == tbEnfant)
    PlacerBande(*FBandes.LComposant(position + 1));
}

// Each cumulative calculation is pointed at the children of the band just printed before it adds
// their values, since the calculation itself may sit in another band, such as a group end or the
// footer.
void TImpressionVRE::CalculerCumuls(TCBande& Bande) {
  for (int i = 1; i <= FComposantsVivants.NbComposants(); ++i)
    if (auto* calcul = dynamic_cast<TCCalcul*>(FComposantsVivants.LComposant(i)); calcul && calcul->TypeCalcul != tcAucun) {
      calcul->ListeComposants = &Bande.ComposantsEnfants();
      calcul->Calculer(true);
    }
}

// Stretches the background band from FY down to the footer and leaves FY there. With a page of
// 1000, a footer of 50 and FY at 300, it fills 650 and FY becomes 950, so a following band of 20
// overflows and starts a new page.
void TImpressionVRE::CompleterPage() {
  const int32_t h = std::max<int32_t>(0, HauteurPageOrg() - PiedDePage()->Height() - FY);
  const TCBande* detail = FDetail > 0 ? FBandes.LComposant(FDetail) : nullptr;
  const int32_t gauche = detail ? detail->Left() : FDPDt->Left();
  const int32_t droite = detail ? detail->BoundsRect().Right : FDPDt->BoundsRect().Right;
  FDPDt->SetBounds({gauche, 0, droite, h});
  ImprimerBande(FY, *FDPDt, false);
  FY += h;
}

// Start bands sit at odd positions, outermost first, each followed by its end band. The key joins
// the fields of levels 1 to n with tabs, as in "Nord\tLille" for n = 3, so a change in an outer
// field also ends the inner groups.
std::string TImpressionVRE::CleRupture(int n) {
  std::string cle;
  for (int i = 1; i <= n; i += 2) {
    const auto* rupture = dynamic_cast<const TCRupture*>(FListeRuptures.LComposant(i));
    const std::string champ = rupture ? Trim(rupture->Champ) : std::string();
    if (i > 1) cle += '\t';
    if (!champ.empty()) cle += FDonnees->FieldByName(champ).AsString();
  }
  return cle;
}

// Prints one group: start band, contents, end band. The key is taken before the dataset moves and
// is compared after each step; the innermost level consumes the records, and outer levels call the
// next level at n + 2.
void TImpressionVRE::ImprimerRupture(int n) {
  const std::string cle = CleRupture(n);
  auto* debut = FListeRuptures.LComposant(n);
  const auto* rupture = dynamic_cast<const TCRupture*>(debut);
  // Filling the page is enough to force the break: FY now touches the footer, so the start band
  // placed next overflows. The first record is exempt, which avoids an empty first page.
  if (!DebutDeDonnees() && !debut->Masquer && rupture && rupture->NouvellePage) CompleterPage();
  PlacerBande(*debut);
  if (rupture && rupture->Lecture && !FinDeDonnees()) FDonnees->Next();
  // With two levels the list holds four bands, and n = 3 is the innermost because 3 + 1 equals 4.
  const bool interieur = n + 1 == FListeRuptures.NbComposants();
  while (!FinDeDonnees() && CleRupture(n) == cle) {
    if (interieur) {
      if (FDetail > 0) PlacerBande(*FBandes.LComposant(FDetail));
      FDonnees->Next();
    } else {
      ImprimerRupture(n + 2);
    }
  }
  // The dataset has already moved on here, to the first record after the group or to the end.
  PlacerBande(*FListeRuptures.LComposant(n + 1));
}

void TImpressionVRE::ImprimerEtatDetail() {
  if (DestImp == diFenModif)
    throw EMoteurImpression(ceAutreErreur, "Impossible de transférer un état de détail sur une fenêtre de modification !");
  VerifierSourceDeDonnees();
  if (BarreDeProgression) {
    BarreDeProgression->DefinirPosition(0);
    BarreDeProgression->DefinirMax(FDonnees->RecordCount());
  }
  // Zero tells PlacerBande that the page is still empty, which makes it print the page header
  // before the first band.
  FY = 0;
  if (FListeRuptures.NbComposants() == 0) {
    while (!FinDeDonnees()) {
      if (FDetail > 0) PlacerBande(*FBandes.LComposant(FDetail));
      FDonnees->Next();
    }
  } else {
    // The first call is made even without records, so the group bands still appear in an empty
    // report. The loop then handles each further outermost group.
    ImprimerRupture(1);
    while (!FinDeDonnees()) ImprimerRupture(1);
  }
  if (!FHeader.FichierCom().empty()) ImprimerZoneCommentaire();
  // The last page gets no NouvellePage, so its filling, footer and stamps are printed explicitly,
  // after the comments have taken their room.
  CompleterPage();
  TCBande& pied = *PiedDePage();
  ImprimerBande(HauteurPageOrg() - pied.Height(), pied, false);
  ImprimerTampons();
}

// Prints the header's comment file after the last record, in a temporary band placed like the
// others so that it breaks across pages. An exception ends this zone only, and the caller goes on
// to complete the page.
void TImpressionVRE::ImprimerZoneCommentaire() {
  try {
    const TCBande* detail = FDetail > 0 ? FBandes.LComposant(FDetail) : nullptr;
    TCBande bande;
    bande.SetTypeBande(tbComplementaire);
    bande.SetColor(detail ? detail->Color() : clWhite);
    bande.ImpressionVRE = this;
    TCCommentaire bloc;
    bloc.ImpressionVRE = this;
    bloc.SetContour(0);
    bloc.Chemin = FHeader.CheminCom();
    bloc.Fichier = FHeader.FichierCom();
    bloc.SurCodeCommentaire = SurEvaluerCommentaires;
    bloc.Donnees = FDonnees;
    bloc.ChargerFichierRTF();
    bloc.SetBandeMere(&bande);
    bande.ComposantsEnfants().Ajoute(&bloc);
    const int32_t H = HauteurPageOrg();
    const int32_t pied = PiedDePage()->Height();
    const int32_t entete = FBandes.LComposant(1)->Height();
    const int32_t gauche = detail ? detail->Left() : 0;
    const int32_t droite = detail ? detail->BoundsRect().Right : LargeurPageOrg();
    int precedente = -1;
    do {
      int32_t place = H - pied - FY;
      // Less than an eighth of the page is not worth starting in, so a full page body is asked for
      // and PlacerBande changes page. With H 1000, header 100, footer 50 and FY 850, the 100 left
      // is under 125, so the band gets 850.
      if (place < H / 8) place = H - entete - pied;
      bande.SetBounds({gauche, 0, droite, place});
      bloc.SetBounds(bande.BoundsRect());
      precedente = bloc.LgnDebut;
      PlacerBande(bande);
      // A line taller than a whole page body would otherwise be placed again and again.
    } while (bloc.LgnDebut != 0 && bloc.LgnDebut != precedente);
    // The block is declared after the band and so is destroyed first; the list is emptied while
    // both still exist.
    bande.ComposantsEnfants().ToutEffacer();
  } catch (const std::exception&) {
  }
}

void TImpressionVRE::ImprimerTampons() {
  for (int i = 1; i <= FComposants.NbComposants(); ++i)
    if (auto* tampon = dynamic_cast<TCTampon*>(FComposants.LComposant(i))) ImprimerComposant(*tampon);
}

void TImpressionVRE::NouvellePage(bool Tampons) {
  // Stamps belong to the page being left, so they must be drawn before the destination moves on.
  if (Tampons) ImprimerTampons();
  switch (DestImp) {
    case diNeant:
    case diImprimante: ImpNouvellePage(DestImp); break;
    case diFichiers:
    case diFenModif: ImprimanteIVFGlobale().NouvellePage(); break;
    case diPrevu:
    case diEMF: ImpNouvellePage(diPrevu); break;
    case diPDF: ImpNouvellePage(diPDF, FWPPDFPrinterInterne); break;
  }
  ++FNumPageEnCoursImpression;
}

void TImpressionVRE::ImprimerEditionQR() {
  const std::string titre = FQRPageListVRE ? FQRPageListVRE->ReportTitle : std::string();
  const bool fichiers = DestinationFichiers(DestImp);
  switch (DestImp) {
    case diNeant: ImpDebutDocument(diNeant, FHeader.Orientation(), titre); break;
    case diPrevu:
    case diEMF: ImpDebutDocument(diPrevu, FHeader.Orientation(), titre); break;
    case diImprimante:
    case diPDF:
      if (GestionSpool) ImpDebutDocument(DestImp, FHeader.Orientation(), std::string(), nullptr);
      break;
    default: break;
  }
  // A missing list counts as an empty edition. It still makes one page, which carries a notice
  // except in the pagination pass.
  const int n = FQRPageListVRE ? FQRPageListVRE->PageCount() : 0;
  ICanevas* canevas = fichiers ? nullptr : CanevasDestination(DestImp, nullptr);
  if (n == 0) {
    if (DestImp != diNeant && canevas) {
      TPoliceCanevas police;
      police.Nom = "Arial";
      police.Taille = 12;
      canevas->DefinirPolice(police);
      canevas->TexteSortie(32, 32, "(" + titre + " : Aucune information à imprimer.)");
    }
  } else {
    for (int p = 1; p <= n; ++p) {
      // The first page uses the one opened with the job, so breaks start from the second.
      if (p > 1 && !fichiers) NouvellePage(true);
      if (!canevas) continue;
      const TRectVRE page = TServicesImpressionVRE::TaillePage
                                ? TServicesImpressionVRE::TaillePage(DestImp, nullptr)
                                : TRectVRE{0, 0, LargeurPageOrg(), HauteurPageOrg()};
      FQRPageListVRE->Pages[static_cast<size_t>(p - 1)]->Dessiner(*canevas, page);
    }
  }
  ImprimerTampons();
  FinTravail(nullptr);
}

void TImpressionVRE::CreerEtiquette() {
  // The label's size is worked out once and then kept, whatever the orientation of later passes.
  if (FLargeurEtiquette > 0) return;
  const bool paysage = TImprimantesGlobales::PrinterPagination &&
                       TImprimantesGlobales::PrinterPagination->Orientation() == poLandscape;
  FLargeurEtiquette = 105 * TailleEtiq;
  // With TailleEtiq at 2, a portrait label is 210 by 296 and a landscape one 210 by 148. Without a
  // pagination printer, portrait is assumed.
  FHauteurEtiquette = (paysage ? 74 : 148) * TailleEtiq;
  if (TServicesImpressionVRE::CreerEtiquette) TServicesImpressionVRE::CreerEtiquette(FLargeurEtiquette, FHauteurEtiquette);
}

// FDonnees must be set for both tests; the record loops run VerifierSourceDeDonnees before they
// use them.
bool TImpressionVRE::FinDeDonnees() { return FDonnees->Eof(); }
bool TImpressionVRE::DebutDeDonnees() { return FDonnees->Bof(); }

}  // namespace kel
