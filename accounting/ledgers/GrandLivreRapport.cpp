// The general ledger's print, notes and spreadsheet file (see GrandLivreRapport.h).
#include "accounting/ledgers/GrandLivreRapport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/GrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/U_KELLangue.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "reports/QREtiquette.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_QuickRep.h"
#include "ui/Couleurs.h"

namespace kel {

namespace {

// A fixed text of the print in the edition's label language.
std::string TraduireGL(const std::string& Texte, uint8_t Langue) { return KELLangue::Traduire("#C_GRAND_LIVRE", Texte, Langue); }

constexpr TColor Orange = RGB(0xE3, 0x77, 0x21), Bleu = RGB(0x20, 0x78, 0xAC), FondEntete = RGB(0xED, 0xF3, 0xFD),
                 Cadre = RGB(0xCA, 0xDE, 0xF0), FondTotal = RGB(0xFA, 0xFC, 0xFE), TexteCompte = RGB(0x33, 0x43, 0x58);

// Converts lengths counted at 96 to the inch into the millimetres the bands use: 45 gives about
// 11.9 mm and 100 about 26.5 mm, the two shifts AvantImpression asks of DecalerColonnes.
double UnitesVersMm(int32_t Unites) { return Unites * 25.4 / 96.0; }
std::string MontantTexte(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
// Blanks a zero amount in the totals. Callers that must show a zero balance use MontantTexte
// directly, as the account footer does for its running balance.
std::string VideSiZero(Currency Valeur) { return Valeur == Currency() ? std::string() : MontantTexte(Valeur); }
// Two decimals, "," and no thousands separator (the spreadsheet file's lines).
std::string Fixe2(Currency Valeur) {
  // Rounding away two digits of the raw value leaves hundredths, so the raw value counts
  // ten-thousandths: -12.34 is held as -123400 and becomes -1234 here.
  const int64_t centimes = Valeur.DiviserArrondi(100).Brut();
  // The sign is written apart from the digits because integer division would lose it below one
  // unit: -5 hundredths divided by 100 is 0, yet the text must read "-0,05".
  const int64_t absolu = centimes < 0 ? -centimes : centimes;
  return Format("%s%lld,%02lld", centimes < 0 ? "-" : "", static_cast<long long>(absolu / 100),
                static_cast<long long>(absolu % 100));
}
std::string SansGuillemets(std::string Texte) {
  std::erase(Texte, '"');
  return Texte;
}
// Compares whole trimmed elements of a ";" list, not substrings. This matters for the note
// statuses: "PTSUS" must not be found in a list holding just "PTSUST".
bool ContientElement(const std::string& Liste, const std::string& Element) {
  size_t debut = 0;
  // The bound includes the end of the string, where substr still gives a valid empty piece, so an
  // empty list or a trailing ";" is handled without a special case.
  while (debut <= Liste.size()) {
    const size_t fin = Liste.find(';', debut);
    if (Trim(Liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut)) == Element) return true;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return false;
}
// Splits a ";" list into trimmed elements and drops the empty ones: "A; B;;" gives "A" and "B".
// Callers can therefore build their lists with a leading or trailing separator, as NomsDocuments
// and the headings of ExporterCSV do.
std::vector<std::string> Elements(const std::string& Liste) {
  std::vector<std::string> e;
  size_t debut = 0;
  while (debut <= Liste.size()) {
    const size_t fin = Liste.find(';', debut);
    const std::string code = Trim(Liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (!code.empty()) e.push_back(code);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return e;
}

TQRLabel& Label(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H,
                const std::string& Texte = std::string(), TAlignementTexte Align = taGauche) {
  return qr::Etiquette(Bande, Nom, X, Y, L, H, Texte, Align, 8);
}
TQRShape& Trait(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, double H, TQRShapeType Forme,
                TColor Couleur = Cadre) {
  auto& s = Bande.Ajouter<TQRShape>(Nom);
  s.Left = X, s.Top = Y, s.Width = L, s.Height = H;
  s.Shape = Forme;
  s.PenColor = Couleur;
  return s;
}

// The state and settled icons of the note rows of a section: each row's icons at the height of its first text
// line (the text column's lines, in its font), the state icon at 145.0 mm, the settled one at 183.1 mm.
class TQRIconesNotes : public TQRPrintable {
public:
  // One note's place and images. The images are borrowed from FIcones through IconeNote, so the
  // rows hold good until AvantImpression clears that cache; the section's BeforePrint fills them
  // again before each drawing. A null or empty image draws nothing.
  struct TRangee {
    // Number of text lines printed before this note in its section, not the rank of the note:
    // after a first note of two lines, the second has 2.
    int32_t Ligne = 0;
    const std::string* Etat = nullptr;
    const std::string* Regle = nullptr;
  };
  TPoliceCanevas Font;
  std::vector<TRangee> Rangees;
  // Draws straight on the canvas: x is counted from the band's left edge without adding Left, and
  // y from Top plus whole text lines. The section's text memo must keep the same Top and font, or
  // the icons drift away from their notes.
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override {
    if (Rangees.empty()) return;
    ICanevas& c = *Contexte.Canevas;
    // The font is set before its height is read, as that height is the step from one text line to
    // the next.
    c.DefinirPolice(Font);
    const int32_t ligne = c.HauteurPolice();
    const int32_t cote = MmVersPixels(3.0);
    for (const TRangee& r : Rangees) {
      const int32_t y = YBande + MmVersPixels(Top) + r.Ligne * ligne;
      for (const auto& [image, x] : {std::pair{r.Etat, 145.0}, {r.Regle, 183.1}})
        if (image && !image->empty()) c.ImageDonnees({XBande + MmVersPixels(x), y, XBande + MmVersPixels(x) + cote, y + cote}, *image);
    }
  }
};

}  // namespace

// A copy of one row of the print table, detached from the cursor. The handlers need it because a
// footer is printed once the cursor has already moved on to the next group's row.
struct TRapportGrandLivre::TLigneLue {
  std::string Compte, Lib, Categ, Cycle, DetCentRep, Piece, Jnl, LibLigne, Let, Mon, TvaCode, Un, Un2, Regl, PremEch, DateVal,
      Facture, DateSai, Libre1, Libre2, DateLet, JnlType, LeGed, EcrGed, LeNote, EcrNote, Nota;
  bool Col = false, LetPartiel = false;
  int32_t Annee = 0, Mois = 0, Code = 0, Nature = 0;
  TDateTime Date = 0, Rapp = 0;
  Currency Debit, Credit, MontOrg, Qte, Qte2;
  // Total rows lie among the entry lines of the table and are told apart by this line code.
  // ExporterCSV also checks the journal and its nature before it treats a row as a total.
  bool Total() const { return Code == 99999999; }
  // The journal type decides where the link is looked for: on the line for "B", on the whole entry
  // for "P". Other types count as having no document, whatever the two fields hold.
  bool DocumentLie() const {
    return JnlType == "B" ? EstLienGED(LeGed) : JnlType == "P" ? EstLienGED(EcrGed) : false;
  }
};

// One note of an account, whatever table it came from. Formule is filled for calculation notes and
// stays empty for the others.
struct TRapportGrandLivre::TNote {
  std::string Compte, Texte, Collab, Categorie, Formule;
  TDateTime Date = 0;
  bool Regle = false, Suspens = false, Permanent = false;
};

// Builds the bands once; the criteria are read from the edition later, when a print starts. The
// four lists of FNotes are indexed by section: 0 permanent, 1 in suspense, 2 plain, 3 calculation.
// The titles in Construire and the loads in ChargerNotes follow the same numbering.
TRapportGrandLivre::TRapportGrandLivre(TEditionGrandLivre& Edition)
    : FEdition(Edition), FRapport(std::make_unique<TQuickRep>()), FCourante(std::make_unique<TLigneLue>()),
      FPrecedente(std::make_unique<TLigneLue>()), FNotes(4) {
  Construire();
}

// Defined here, after TLigneLue and TNote, because destroying the owned objects needs their
// complete types.
TRapportGrandLivre::~TRapportGrandLivre() = default;

// Copies the current row without moving the cursor. L is emptied first, so with no table, a closed
// one or the cursor past the end, the caller gets blank texts and zeros rather than the values of
// an earlier row.
void TRapportGrandLivre::LireLigne(TLigneLue& L) const {
  L = TLigneLue();
  if (!FTable || !FTable->Active() || FTable->Eof()) return;
  TKELQuery& t = *FTable;
  // Like the three readers after it, treats a missing column as a null one, which lets the print
  // run on a table without some of the optional fields.
  auto s = [&](const char* Nom) {
    TField* f = t.FindField(Nom);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
  };
  auto m = [&](const char* Nom) {
    TField* f = t.FindField(Nom);
    return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
  };
  auto i = [&](const char* Nom) {
    TField* f = t.FindField(Nom);
    return f == nullptr || f->IsNull() ? 0 : static_cast<int32_t>(f->AsFloat());
  };
  // Keeps the day and drops the time, so 45000.75 becomes 45000. A null date becomes 0, which the
  // callers print as blank.
  auto d = [&](const char* Nom) {
    TField* f = t.FindField(Nom);
    return f == nullptr || f->IsNull() ? 0.0 : std::floor(f->AsDateTime());
  };
  // The account code is trimmed because it is compared with the codes of the notes, which
  // ChargerNotes trims too, and because its first character gives the class or the C and F
  // accounts.
  L.Compte = Trim(s("CPT_CODE")), L.Lib = s("CPT_LIB"), L.Categ = s("CPT_CATEG"), L.Cycle = s("CPT_CYCLE");
  L.DetCentRep = s("DETCENTREP"), L.Piece = s("LE_PIECE"), L.Jnl = s("JNL_CODE"), L.LibLigne = s("LE_LIB");
  L.Let = s("LE_LET"), L.Mon = s("ECR_MON"), L.TvaCode = s("TVA_CODE"), L.Un = s("UN_CODE"), L.Un2 = s("UN_CODE2");
  L.Regl = s("LE_REGL"), L.PremEch = s("PREM_ECH"), L.DateVal = s("ECR_DATE_VAL"), L.Facture = s("LE_FACTURE");
  L.DateSai = s("ECR_DATE_SAI"), L.Libre1 = s("LE_CHAMP_LIBRE1"), L.Libre2 = s("LE_CHAMP_LIBRE2"), L.DateLet = s("LE_DATE_LET");
  L.JnlType = s("JNL_TYPE"), L.LeGed = s("LE_GED"), L.EcrGed = s("ECR_GED"), L.LeNote = s("LE_NOTE"), L.EcrNote = s("ECR_NOTE");
  L.Nota = s("CPT_NOTA");
  TField* col = t.FindField("CPT_COL");
  L.Col = col != nullptr && !col->IsNull() && col->AsBoolean();
  TField* partiel = t.FindField("LE_LET_PARTIEL");
  L.LetPartiel = partiel != nullptr && !partiel->IsNull() && partiel->AsBoolean();
  L.Annee = i("ECR_ANNEE"), L.Mois = i("ECR_MOIS"), L.Code = i("LE_CODE"), L.Nature = i("JNL_NATURE");
  L.Date = d("LE_DATE"), L.Rapp = d("LE_RAPP");
  L.Debit = m("LE_DEB_PIV"), L.Credit = m("LE_CRE_PIV"), L.MontOrg = m("LE_MONT_ORG"), L.Qte = m("LE_QTE"), L.Qte2 = m("LE_QTE2");
}

// Tells whether a line's category is printed at all. A line of category "G" passes when the run is
// sorted by cycle or when at least one bound of the general accounts is filled; a line of another
// category, or of none, passes in each case.
bool TRapportGrandLivre::DernierePasse(const TLigneLue& L) const {
  return FEdition.ChoixTrie == dsCycle || !FEdition.CptGenerauxDeb.empty() || !FEdition.CptGenerauxFin.empty() ||
         L.Categ.empty() || L.Categ[0] != 'G';
}

// Decides for a whole account, and the header, detail and footer bands all ask it, so an account
// is shown or hidden as one block. Collective accounts go first under dsSansCollectif; under
// dsAvecCollectif, accounts starting with C or F are hidden in a run by cycle; DernierePasse
// settles the rest.
bool TRapportGrandLivre::CompteAffiche(const TLigneLue& L) const {
  if (FEdition.ChoixCycleEtCollectif == dsSansCollectif && L.Col) return false;
  const bool tiers = !L.Compte.empty() && (L.Compte[0] == 'C' || L.Compte[0] == 'F');
  if (FEdition.ChoixCycleEtCollectif == dsAvecCollectif && tiers && FEdition.ChoixTrie == dsCycle) return false;
  return DernierePasse(L);
}

// ---- Layout --------------------------------------------------------------------------------------------------------

void TRapportGrandLivre::Construire() {
  // The handlers set below keep references to labels that belong to the bands. Removing or
  // recreating an element after this method would leave them dangling; to vary the layout, move,
  // hide or resize it, as AvantImpression does.
  TQuickRep& r = *FRapport;
  qr::RapportPagine(r, "QuickRepGrandLivre", "Edition des Grands-Livres", 10, [this](TQuickRep&) { AvantImpression(); });

  // Page header.
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  FEntete = &e;
  e.Height = 30.2;
  Label(e, "QRLabelDossier", 0, 0, 120, 5).Font.Couleur = Bleu;
  FTitre = &Label(e, "QRLabelTitre", 0, 6, 190, 7, "", taCentre);
  FTitre->Font.Taille = 14, FTitre->Font.Style = fsGras, FTitre->Font.Couleur = Orange;
  Label(e, "QRLabelDates", 50, 15, 90, 5, "", taCentre).Font.Couleur = Bleu;
  Label(e, "QRLabelProvisoire", 0, 15, 50, 5).Font.Couleur = Bleu;
  Label(e, "QRLabelMonnaie", 140, 15, 50, 5, "", taDroite).Font.Couleur = Bleu;
  Label(e, "QRLabelRegroupement", 0, 20, 190, 4.5).Font.Couleur = Bleu;
  auto& bandeau = Trait(e, "QRShapeBandeau", 0, 24.9, 190, 4.8, TQRShapeType::qrsRectangle);
  bandeau.BrushColor = FondEntete, bandeau.BrushStyle = bsSolid;
  struct TTitre {
    const char *Nom, *Texte;
    double X, L;
    TAlignementTexte A;
  };
  // These four headings stay out of FPlaces, so they keep their place whatever last column is
  // chosen.
  for (const TTitre& t : {TTitre{"QRLabelDate", "Date", 0.5, 13.8, taGauche}, {"QRLabelPiece", "Pièce", 14.0, 20.4, taGauche},
                          {"QRLabelJnl", "Jnl", 34.9, 10.6, taCentre}, {"QRLabelLibelle", "Libellé compte", 46.6, 42.3, taGauche}}) {
    TQRLabel& l = Label(e, t.Nom, t.X, 25.4, t.L, 4, t.Texte, t.A);
    l.Font.Couleur = Bleu, l.Font.Style = fsGras;
  }
  for (const TTitre& t : {TTitre{"QRLabelDebit", "Débit", 88.4, 21.2, taDroite}, {"QRLabelLet", "Let.", 110.1, 9.3, taCentre},
                          {"QRLabelCredit", "Crédit", 117.7, 21.2, taDroite}, {"QRLabelSolde", "Solde", 139.4, 21.2, taDroite}}) {
    TQRLabel& l = Label(e, t.Nom, t.X, 25.4, t.L, 4, t.Texte, t.A);
    l.Font.Couleur = Bleu, l.Font.Style = fsGras;
    // Records the heading with its design position. The flag says which of the two shifts of
    // DecalerColonnes applies: true for these headings, false for the cells, rules and footers
    // below.
    FPlaces.push_back({&l, t.X, true});
  }
  FEnteteDernCol = &Label(e, "QRLabelDernCol", 161.4, 25.4, 23.8, 4, "", taDroite);
  FEnteteDernCol->Font.Couleur = Bleu, FEnteteDernCol->Font.Style = fsGras;
  // The three continuation labels sit at 30.4 mm, just under the normal header height of 30.2.
  // Entete raises the height to 34.4 on the pages where they are shown.
  FSuiteCompte = &Label(e, "QRLabelSuiteCompte", 0.5, 30.4, 60, 4);
  FSuiteLibelle = &Label(e, "QRLabelSuiteLibelle", 62, 30.4, 100, 4);
  FSuite = &Label(e, "QRLabelSuite", 165, 30.4, 25, 4, "(Suite)", taDroite);
  for (TQRLabel* l : {FSuiteCompte, FSuiteLibelle, FSuite}) l->Font.Style = fsGras, l->Font.Couleur = TexteCompte;
  e.BeforePrint = [this](TQRCustomBand& B, bool&) { Entete(B); };

  // Groups: category, class or cycle, account.
  auto& categories = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCategories");
  FGroupeCategories = &categories;
  categories.Height = 0;
  auto& classe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupClass");
  FGroupeClasse = &classe;
  classe.Height = 0;
  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  FGroupeCompte = &compte;
  compte.Height = 6;
  // The group key is read into a local line: evaluating it must not overwrite FCourante or
  // FPrecedente, which the bands still need when the account changes.
  compte.Expression = [this] {
    TLigneLue l;
    LireLigne(l);
    return l.Compte;
  };
  auto& cadre = Trait(compte, "QRShapeCompte", 0, 0.8, 190, 4.8, TQRShapeType::qrsRectangle);
  cadre.BrushColor = FondEntete, cadre.BrushStyle = bsSolid;
  FCaptionCompte = &Label(compte, "QRLabelCompte", 1, 1.2, 60, 4);
  FCaptionCompte->Font.Style = fsGras, FCaptionCompte->Font.Couleur = TexteCompte;
  TQRLabel& libCompte = Label(compte, "QRLabelLibCompte", 62, 1.2, 126, 4);
  libCompte.Font.Style = fsGras, libCompte.Font.Couleur = TexteCompte;

  categories.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    LireLigne(*FCourante);
    // A new category restarts the carried-forward and movement totals. The totals of the whole
    // ledger are cleared elsewhere, once the category footer has been printed.
    TotReportDeb = TotReportCre = TotMouvDeb = TotMouvCre = Currency();
    Imprimer = DernierePasse(*FCourante);
  };
  classe.BeforePrint = [this](TQRCustomBand&, bool&) {
    LireLigne(*FCourante);
    TotClasseDeb = TotClasseCre = TotClasseSolde = Currency();
    // Categories C and F get no class total. The account footer likewise leaves accounts starting
    // with these letters out of the class sums.
    FPied1->Enabled = !(FCourante->Categ == "C" || FCourante->Categ == "F");
  };
  // Opens an account: clears its totals and decides which of the bands attached to it will follow.
  // That choice has to be made here, because those bands come right after this header.
  compte.BeforePrint = [this, &libCompte](TQRCustomBand&, bool& Imprimer) {
    LireLigne(*FCourante);
    const TLigneLue& l = *FCourante;
    Imprimer = CompteAffiche(l);
    TotDeb = TotCre = SoldeProgressif = SoldeProgressifMensuel = Currency();
    // No real line has year 0 and month 0, so the account's first line is sure to restart the
    // monthly balance.
    AnneeLigneAnterieur = MoisLigneAnterieur = 0;
    FCaptionCompte->Caption = FEdition.ChoixTrie == dsCycle ? "Cycle " + l.Cycle + "  " + l.Compte : "Compte  " + l.Compte;
    libCompte.Caption = l.Lib;
    // Documents and notes of the account.
    FBandeDocPerma->Enabled = false;
    FBandeDocAnnuel->Enabled = false;
    // Everything is switched off before being switched on again for this account; otherwise a band
    // enabled for the previous account would stay on, in particular the note sections when notes
    // are not asked for.
    for (TQRCustomBand* b : FBandesNotes) b->Enabled = false;
    FBandeTotalCalcul->Enabled = false;
    const bool nota = FEdition.ChoixNote == dsNote && !Trim(l.Nota).empty();
    // Enabling a band is just a first sieve, one count query per account and kind of document. The
    // band's own BeforePrint can still refuse to print, for restricted access or when names are
    // not wanted.
    FBandeDocPerma->Enabled = ExisteDocument(l.Compte, true) || nota;
    FBandeDocAnnuel->Enabled = ExisteDocument(l.Compte, false) || nota;
    if (FEdition.ChoixNote == dsNote) SectionsNotes(l.Compte);
  };

  // Documents and notes bands attached to the account header.
  auto titreSection = [](TQRCustomBand& B, const std::string& Nom, const std::string& Texte) {
    TQRLabel& t = Label(B, Nom, 0.8, 0.5, 120, 4, Texte);
    t.Font.Style = fsGras, t.Font.Couleur = Bleu;
  };
  auto memo = [](TQRCustomBand& B, const std::string& Nom, double Y) -> TQRMemo& {
    auto& m = B.Ajouter<TQRMemo>(Nom);
    m.Left = 0.8, m.Top = Y, m.Width = 188, m.Height = 4;
    m.AutoStretch = true;
    m.Font.Taille = 7;
    return m;
  };
  // The bands under the account header form a chain, each one the child of the previous: permanent
  // documents, yearly documents, the four note sections, then the total of calculation notes.
  // Attaching a band elsewhere in the chain changes the printed order.
  FBandeDocPerma = &r.AjouterEnfant(compte, "QRChildBandNote");
  FBandeDocPerma->Height = 5;
  titreSection(*FBandeDocPerma, "QRLabelDocPerma", "DOCUMENTS GED PERMANENTS");
  TQRMemo& docPerma = memo(*FBandeDocPerma, "QRMemoDocPerma", 5);
  FBandeDocPerma->BeforePrint = [this, &docPerma](TQRCustomBand&, bool& Imprimer) {
    docPerma.Lines.clear();
    // FAccesRestreint is set by ChargerNotes, which AvantImpression calls before the first band is
    // prepared.
    Imprimer = !FAccesRestreint && FEdition.ImprimerNomsDocPerma;
    const std::string noms = NomsDocuments(FCourante->Compte, true);
    for (const std::string& n : Elements(noms)) docPerma.Lines.push_back("- " + n);
  };
  FBandeDocAnnuel = &r.AjouterEnfant(*FBandeDocPerma, "QRChildBandDocAnnuel");
  FBandeDocAnnuel->Height = 5;
  titreSection(*FBandeDocAnnuel, "QRLabelDocAnnuel", "DOCUMENTS GED ANNUELS");
  TQRMemo& docAnnuel = memo(*FBandeDocAnnuel, "QRMemoDocAnnuel", 5);
  FBandeDocAnnuel->BeforePrint = [this, &docAnnuel](TQRCustomBand&, bool& Imprimer) {
    docAnnuel.Lines.clear();
    for (const std::string& n : Elements(NomsDocuments(FCourante->Compte, false))) docAnnuel.Lines.push_back("- " + n);
    // Decided after the names are gathered: the count that enabled the band ignores dates, while
    // NomsDocuments keeps those within its limits, so the list may turn out empty.
    Imprimer = !FAccesRestreint && FEdition.ImprimerNomsDocAnnuel && !docAnnuel.Lines.empty();
  };
  // Same order as the indexes of FNotes; swapping two titles would head one kind of note with the
  // name of another.
  static const char* const titres[] = {"Notes permanentes", "Points en suspens", "Notes", "Notes de calcul"};
  TQRCustomBand* precedente = FBandeDocAnnuel;
  for (int k = 0; k < 4; ++k) {
    TQRCustomBand& b = r.AjouterEnfant(*precedente, Format("QRSubDetailSection%d", k));
    b.Height = 5;
    b.Enabled = false;
    titreSection(b, Format("QRLabelSection%d", k), titres[k]);
    // The note rows in columns: text (with its collaborator line), formula value, category, status, settled; the
    // other columns padded with blank lines to the text's height.
    const bool calcul = k == 3;
    TQRMemo& textes = memo(b, Format("QRMemoSection%d", k), 5);
    // The calculation section gives up room for its values: text from 2.1 to 74.9 mm, values from
    // 76.5 to 108.3. In the others the text runs to 108.2. Either way it ends before the rule at
    // 109.4.
    textes.Left = calcul ? 2.1 : 0.8, textes.Width = calcul ? 72.8 : 107.4;
    TQRMemo& valeurs = memo(b, Format("QRMemoValeurs%d", k), 5);
    valeurs.Left = 76.5, valeurs.Width = 31.8, valeurs.Alignment = taDroite, valeurs.Enabled = calcul;
    TQRMemo& categories = memo(b, Format("QRMemoCategories%d", k), 5);
    categories.Left = 110.1, categories.Width = 31.8;
    TQRMemo& statuts = memo(b, Format("QRMemoStatuts%d", k), 5);
    statuts.Left = 150.5, statuts.Width = 26.2;
    auto& icones = b.Ajouter<TQRIconesNotes>(Format("QRImagesNotes%d", k));
    icones.Top = 5, icones.Left = 145.0, icones.Width = 45, icones.Height = 3;
    // Copied after the memo has set its size, so both measure the same line height.
    icones.Font = textes.Font;
    for (double x : {109.4, 149.8, 177.0}) Trait(b, Format("QRShapeNote%d_%.0f", k, x), x, 5, 0.1, 4, TQRShapeType::qrsVertLine);
    // Rebuilds the section for the current account each time it is printed. The four memos must
    // end with the same number of lines, or a value, category or status would slide beside the
    // wrong note.
    b.BeforePrint = [this, k, calcul, &textes, &valeurs, &categories, &statuts, &icones](TQRCustomBand& Bande, bool&) {
      for (TQRMemo* m : {&textes, &valeurs, &categories, &statuts}) m->Lines.clear();
      icones.Rangees.clear();
      // Counts text lines, not notes; it gives both the height of the icons and the length of the
      // column rules.
      int lignes = 0;
      for (const TNote& n : FNotes[k]) {
        // Each list holds the notes of all the accounts, loaded in one go, so the current
        // account's notes are picked out here.
        if (n.Compte != FCourante->Compte) continue;
        std::vector<std::string> texte = {k == 2 ? Trim(n.Texte) : n.Texte};
        if (!n.Collab.empty()) texte.push_back(n.Collab + " Le " + DateToStr(n.Date));
        std::string valeur;
        if (calcul) {
          // Each note gets a fresh evaluator, and a formula that fails marks its own row without
          // stopping the print. SectionsNotes evaluates the formulas again for the total, which
          // then shows the error mark as well.
          try {
            TEvaluateur ev;
            ev.SetFormule(n.Formule);
            valeur = MontantTexte(Currency::DepuisDouble(ev.Calculer()));
          } catch (const std::exception&) {
            valeur = " #CALCUL";
          }
        }
        const std::string colonnes[] = {valeur, n.Categorie.empty() ? std::string("-") : n.Categorie,
                                        n.Suspens ? "Point en suspens" : n.Permanent ? "Permanente" : "-"};
        TQRMemo* memos[] = {&valeurs, &categories, &statuts};
        // The theme's icons: an open point in suspense, an open permanent note, a plain note; settled apart.
        const int32_t etat = n.Suspens && !n.Regle ? 407 : n.Permanent && !n.Regle ? 408 : 406;
        // Keeps the address of the cached images, so the cache must not move its entries when
        // another icon is added. A settled note in suspense gets the plain icon 406 with 409
        // beside it.
        icones.Rangees.push_back({lignes, &IconeNote(etat), n.Regle ? &IconeNote(409) : nullptr});
        for (const std::string& t : texte) textes.Lines.push_back(t);
        // A note with a collaborator takes two text lines, so the other columns receive their
        // value followed by one blank line.
        for (size_t i = 0; i < texte.size(); ++i)
          for (int c = 0; c < 3; ++c) memos[c]->Lines.push_back(i == 0 ? colonnes[c] : std::string());
        lignes += static_cast<int>(texte.size());
      }
      // The column rules as high as the rows.
      for (const auto& e : Bande.Elements())
        if (dynamic_cast<TQRShape*>(e.get()) != nullptr) e->Height = 3.2 * std::max(1, lignes);
    };
    FBandesNotes[k] = &b;
    precedente = &b;
  }
  FBandeTotalCalcul = &r.AjouterEnfant(*precedente, "QRChildBandTotal");
  FBandeTotalCalcul->Height = 5;
  FBandeTotalCalcul->Enabled = false;
  TQRLabel& totalCalcul = Label(*FBandeTotalCalcul, "QRLabelTotalCalcul", 0.8, 0.5, 110, 4);
  totalCalcul.Font.Style = fsGras;
  // The text was worked out by SectionsNotes while the account header was being prepared.
  FBandeTotalCalcul->BeforePrint = [this, &totalCalcul](TQRCustomBand&, bool&) {
    totalCalcul.Caption = "Total des notes de calcul : " + FTotalCalcul;
  };

  // The line.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  FDetail = &d;
  d.Height = 4.2;
  auto& fond = Trait(d, "QRShapeFondLigne", 0, 0, 190, 4.2, TQRShapeType::qrsRectangle, FondTotal);
  fond.BrushColor = FondTotal, fond.BrushStyle = bsSolid;
  auto& traitHaut = Trait(d, "QRShapeTraitTotal", 0, 0, 190, 0.1, TQRShapeType::qrsHorLine);
  TQRLabel& date = Label(d, "QRDBTextDate", 0.5, 0.3, 13.8, 3.8);
  date.Font.Taille = 7;  // a whole date within its 13.8 mm
  TQRLabel& piece = Label(d, "QRDBTextPiece", 14.0, 0.3, 20.4, 3.8);
  TQRLabel& jnl = Label(d, "QRDBTextJnl", 34.9, 0.3, 10.6, 3.8, "", taCentre);
  TQRLabel& lib = Label(d, "QRDBTextLibelle", 46.6, 0.3, 42.3, 3.8);
  lib.AutoStretch = true;
  FLibelleLigne = &lib;
  TQRLabel& debit = Label(d, "QRLabelDebit", 88.4, 0.3, 21.2, 3.8, "", taDroite);
  TQRLabel& let = Label(d, "QRDBTextLet", 110.1, 0.3, 9.3, 3.8, "", taCentre);
  TQRLabel& credit = Label(d, "QRLabelCredit", 117.7, 0.3, 21.2, 3.8, "", taDroite);
  TQRLabel& solde = Label(d, "QRLabelSolde", 139.4, 0.3, 21.2, 3.8, "", taDroite);
  TQRLabel& dern = Label(d, "QRLabelDernCol", 161.4, 0.3, 23.0, 3.8, "", taDroite);
  TQRLabel& monnaie = Label(d, "QRLabelMonnaieLigne", 183.9, 0.3, 4.8, 3.8);
  // Registers the amount cells at their design positions, so that they move with the rules and the
  // footer amounts.
  for (auto [el, x] : {std::pair<TQRPrintable*, double>{&debit, 88.4}, {&let, 110.1}, {&credit, 117.7}, {&solde, 139.4}})
    FPlaces.push_back({el, x, false});
  std::vector<TQRShape*> gauches;
  for (double x : {13.5, 34.4, 45.8}) gauches.push_back(&Trait(d, Format("QRShapeG%.0f", x * 10), x, 0, 0.1, 4.2, TQRShapeType::qrsVertLine));
  int n = 0;
  for (double x : {88.6, 109.8, 117.7, 139.2})
    FPlaces.push_back({&Trait(d, Format("QRShapeSep%d", n++), x, 0, 0.1, 4.2, TQRShapeType::qrsVertLine), x, false});
  FSeparateurDernCol[0] = &Trait(d, "QRShapeSepDernCol", 161.9, 0, 0.1, 4.2, TQRShapeType::qrsVertLine);
  // The two free fields share the last column's place, one above the other: from 0.1 to 2.1 mm and
  // from 2.1 to 4.1 in a row of 4.2.
  FLibre1 = &qr::Etiquette(d, "QRLabelChampLibre1", 161.4, 0.1, 23.0, 2.0, "", taGauche, 5);
  FLibre2 = &qr::Etiquette(d, "QRLabelChampLibre2", 161.4, 2.1, 23.0, 2.0, "", taGauche, 5);
  // This handler outlives Construire, so the list of left rules is captured by copy, while the
  // labels captured by reference are objects of the band. It does more than fill the cells: all
  // the totals of the print are accumulated here, line by line, and the footers just show them.
  d.BeforePrint = [=, this, &fond, &traitHaut, &date, &piece, &jnl, &lib, &debit, &let, &credit, &solde, &dern,
                   &monnaie](TQRCustomBand&, bool& Imprimer) {
    LireLigne(*FCourante);
    const TLigneLue& l = *FCourante;
    // Decided before the line is printed because the note band is its child and follows it at
    // once.
    FBandeNoteLigne->Enabled = FEdition.ChoixNoteEcrBdx == dsNote && !(l.LeNote.empty() && l.EcrNote.empty());
    // Date and journal are reserved for the "D" lines. Further down the date can be hidden again,
    // for collective accounts.
    const bool detailD = l.DetCentRep == "D";
    date.Enabled = jnl.Enabled = detailD;
    lib.Caption = FEdition.ChoixDernCol != dsRien ? RendreInsecable(l.LibLigne) : l.LibLigne;
    const bool total = l.Total();
    fond.Enabled = total;
    traitHaut.Enabled = total;
    // A total row is one wide shaded strip, so the rules between date, piece, journal and label
    // are hidden; they must come back on the next ordinary line, hence the assignment on each row.
    for (TQRShape* s : gauches) s->Enabled = !total;
    for (TQRLabel* t : {&debit, &credit, &solde}) {
      t->Font.Style = total ? fsGras : 0;
      t->Font.Couleur = total ? Bleu : clBlack;
    }
    lib.Font.Taille = total ? 8 : 7;
    lib.Font.Style = total ? fsGras : 0;
    // A total's label starts 2.4 mm further left; its right edge stays where the column's is (the column is set back
    // once the line is printed).
    if (total) lib.Left -= 2.4, lib.Width += 2.4;
    // Remembers the account being printed, so that Entete can tell whether a new page continues
    // it.
    CptCode = l.Compte;
    // The year is compared as well as the month, so the same month one year later starts a new
    // balance. With 100 debit and 40 credit in March, the monthly balance is 60; a debit of 10 in
    // April brings it to 10 and the running balance to 70.
    if (l.Annee != AnneeLigneAnterieur || l.Mois != MoisLigneAnterieur) {
      SoldeProgressifMensuel = Currency();
      AnneeLigneAnterieur = l.Annee, MoisLigneAnterieur = l.Mois;
    }
    // "T" rows are kept out of the sums, as they would count the same amounts twice. The balance
    // caption is not touched for them, so it repeats the one of the line before: after 100 debit
    // and 30 credit, a "T" row shows 70.
    if (l.DetCentRep != "T") {
      TotDeb += l.Debit, TotGLDeb += l.Debit;
      TotCre += l.Credit, TotGLCre += l.Credit;
      date.Caption = l.Date != 0 ? DateToStr(l.Date) : std::string();
      SoldeProgressif += l.Debit - l.Credit;
      SoldeProgressifMensuel += l.Debit - l.Credit;
      solde.Caption = MontantTexte(SoldeProgressif);
      if (FEdition.ChoixDernCol == dsSoldeMens) FDernierCol = MontantTexte(SoldeProgressifMensuel);
      if (FEdition.ChoixDernCol == dsCodeTva) FDernierCol = Trim(l.TvaCode);
      if (FEdition.ChoixDernCol == dsDocGed) FDernierCol = l.DocumentLie() ? "GED" : "";
      // Each summed line goes to one side or the other, so the two totals add up to the ledger's:
      // an "R" line of 500 and a "D" line of 120 give 500 carried forward, 120 of movements and
      // 620 in all.
      if (l.DetCentRep == "R" || l.DetCentRep == "N")
        TotReportDeb += l.Debit, TotReportCre += l.Credit;
      else
        TotMouvDeb += l.Debit, TotMouvCre += l.Credit;
    }
    debit.Caption = l.Debit == Currency() ? " " : MontantTexte(l.Debit);
    credit.Caption = l.Credit == Currency() ? " " : MontantTexte(l.Credit);
    jnl.Caption = l.Jnl;
    // A partial lettering is marked by a suffix: "AB" prints as "ABp".
    let.Caption = l.Let + (l.LetPartiel ? "p" : "");
    piece.Caption = l.Piece;
    monnaie.Caption.clear();
    // Must come after the block above, which prepares FDernierCol for the monthly balance, the VAT
    // code and the linked document.
    dern.Caption = DernierColonne(l);
    FLibre1->Caption = ChampLibre(l, 1), FLibre2->Caption = ChampLibre(l, 2);
    // Collective accounts and carried-forward lines show no piece, date or lettering.
    if (l.Col || l.DetCentRep == "R" || l.DetCentRep == "N") piece.Enabled = date.Enabled = let.Enabled = false;
    else piece.Enabled = let.Enabled = true;
    if (FEdition.ChoixDernCol == dsMtSaisi && l.MontOrg != Currency() && !l.Mon.empty() &&
        l.Mon[0] != MonnaieExerciceDate(l.Date))
      monnaie.Caption = std::string(1, MonnaieExerciceDate(l.Date));
    // A quantity's unit goes in the sub-column beside it.
    if (FEdition.ChoixDernCol == dsQuantite && l.Qte != Currency()) monnaie.Caption = l.Un;
    if (FEdition.ChoixDernCol == dsQuantite2 && l.Qte2 != Currency()) monnaie.Caption = l.Un2;
    // Affects the drawing alone: the amounts were added above, even for a line that is not shown.
    // The row is then saved in FPrecedente for the footers, which run when the cursor is already
    // on the next account.
    Imprimer = CompteAffiche(l);
    *FPrecedente = l;
  };
  d.AfterPrint = [&lib](TQRCustomBand&, bool) {
    // The test makes this a no-op after an ordinary line. The width is corrected first because it
    // depends on the shifted left edge: from 44.2 mm it loses 2.4, then the edge returns to 46.6.
    // Any widening by DecalerColonnes is kept.
    if (lib.Left < 46.6) lib.Width -= 46.6 - lib.Left, lib.Left = 46.6;
  };
  FBandeNoteLigne = &r.AjouterEnfant(d, "QRChildBandNoteEcrBdx");
  FBandeNoteLigne->Height = 4;
  FBandeNoteLigne->Enabled = false;
  TQRMemo& noteLigne = memo(*FBandeNoteLigne, "QRMemoNoteEcrBdx", 0);
  noteLigne.Left = 4.8, noteLigne.Width = 185;
  FBandeNoteLigne->BeforePrint = [this, &noteLigne](TQRCustomBand&, bool&) {
    // The line's own note wins; the note of the whole entry is used when the line has none.
    noteLigne.Lines = {FCourante->LeNote.empty() ? FCourante->EcrNote : FCourante->LeNote};
  };

  // Footers: account, class or cycle, category.
  auto pied = [&](const std::string& Nom, bool Gras) -> std::tuple<TQRCustomBand*, TQRLabel*, TQRLabel*, TQRLabel*, TQRLabel*> {
    // Builds a footer whose amounts line up with the detail's columns. The three amounts are
    // registered to move with them; the caption is not, and stays at 46.6 mm.
    TQRCustomBand& b = r.AjouterBande(TQRBandType::rbGroupFooter, Nom);
    b.Height = 4.6;
    TQRLabel& t = Label(b, Nom + "Libelle", 46.6, 0.4, 42.3, 3.8);
    TQRLabel& dd = Label(b, Nom + "Debit", 88.4, 0.4, 21.2, 3.8, "", taDroite);
    TQRLabel& cc = Label(b, Nom + "Credit", 117.7, 0.4, 21.2, 3.8, "", taDroite);
    TQRLabel& ss = Label(b, Nom + "Solde", 139.4, 0.4, 21.2, 3.8, "", taDroite);
    for (TQRLabel* l : {&t, &dd, &cc, &ss}) l->Font.Style = Gras ? fsGras : 0;
    for (auto [el, x] : {std::pair<TQRPrintable*, double>{&dd, 88.4}, {&cc, 117.7}, {&ss, 139.4}}) FPlaces.push_back({el, x, false});
    return {&b, &t, &dd, &cc, &ss};
  };
  auto [p2, p2t, p2d, p2c, p2s] = pied("QRBandPied2", false);
  FPied2 = p2;
  compte.FooterBand = p2;
  p2->BeforePrint = [this, p2t, p2d, p2c, p2s](TQRCustomBand&, bool& Imprimer) {
    const bool page = FEdition.ChoixModeEdition == dsPage;
    // The page breaks are switched on while a footer prints, not at the start, so the first
    // account does not begin with a break. In page mode each account then starts a page; otherwise
    // a new category does, except in a run by cycle.
    FGroupeCompte->ForceNewPage = page;
    FGroupeCategories->ForceNewPage = !page && FEdition.ChoixTrie != dsCycle;
    // FPrecedente holds the last line of the account being closed; the current row may already
    // belong to the next account.
    Imprimer = CompteAffiche(*FPrecedente);
    p2t->Caption = TraduireGL("Total", FEdition.Langue) + " ";
    p2d->Caption = VideSiZero(TotDeb);
    p2c->Caption = VideSiZero(TotCre);
    // Unlike the debit and credit, a zero balance is printed, which shows that the account is
    // settled.
    p2s->Caption = MontantTexte(SoldeProgressif);
  };
  p2->AfterPrint = [this](TQRCustomBand&, bool) {
    const std::string& c = FPrecedente->Compte;
    // Accounts starting with C or F do not enter the class sums.
    if (!c.empty() && (c[0] == 'C' || c[0] == 'F')) return;
    // The account's totals are passed up here, before the next account header clears them.
    TotClasseDeb += TotDeb, TotClasseCre += TotCre, TotClasseSolde += SoldeProgressif;
  };
  auto [p1, p1t, p1d, p1c, p1s] = pied("QRBandPied1", true);
  FPied1 = p1;
  classe.FooterBand = p1;
  p1->BeforePrint = [this, p1t, p1d, p1c, p1s](TQRCustomBand&, bool& Imprimer) {
    const TLigneLue& l = *FPrecedente;
    // Tests the category alone and not the account, so the class total does not depend on whether
    // its last account was a hidden collective one.
    Imprimer = DernierePasse(l);
    p1t->Caption = LabeldeTotal + (FEdition.ChoixTrie == dsCycle ? l.Cycle : l.Compte.substr(0, 1)) + "   ";
    p1d->Caption = VideSiZero(TotClasseDeb);
    p1c->Caption = VideSiZero(TotClasseCre);
    p1s->Caption = VideSiZero(TotClasseSolde);
  };
  r.AjouterEnfant(*p1, "QRChildBandBlanc").Height = 1;
  TQRCustomBand& p3 = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPied3");
  FPied3 = &p3;
  categories.FooterBand = &p3;
  p3.Height = 13.5;
  // Held by value so that the handler can keep a copy of the label pointers once this method has
  // returned.
  std::vector<std::array<TQRLabel*, 4>> lignes3;
  for (int k = 0; k < 3; ++k) {
    std::array<TQRLabel*, 4> ls{};
    // Three rows 4.4 mm apart, at 0.4, 4.8 and 9.2; the last one ends at 13.0, inside the band's
    // 13.5.
    const double y = 0.4 + 4.4 * k;
    ls[0] = &Label(p3, Format("QRLabelPied3Libelle%d", k), 46.6, y, 42.3, 3.8);
    ls[1] = &Label(p3, Format("QRLabelPied3Debit%d", k), 88.4, y, 21.2, 3.8, "", taDroite);
    ls[2] = &Label(p3, Format("QRLabelPied3Credit%d", k), 117.7, y, 21.2, 3.8, "", taDroite);
    ls[3] = &Label(p3, Format("QRLabelPied3Solde%d", k), 139.4, y, 21.2, 3.8, "", taDroite);
    for (TQRLabel* l : ls) l->Font.Style = fsGras;
    for (int c = 1; c < 4; ++c) FPlaces.push_back({ls[c], ls[c]->Left, false});
    lignes3.push_back(ls);
  }
  p3.BeforePrint = [this, lignes3](TQRCustomBand&, bool& Imprimer) {
    // The category is finished, so the next page header must not take its last account for one
    // that continues.
    CptCode.clear();
    // Tests both sides rather than their difference: 500 debit and 500 credit carried forward
    // still print their row, with a zero balance.
    const bool report = TotReportDeb != Currency() || TotReportCre != Currency();
    lignes3[0][0]->Caption = report ? TraduireGL("Total des Reports", FEdition.Langue) : "";
    lignes3[0][1]->Caption = VideSiZero(TotReportDeb);
    lignes3[0][2]->Caption = VideSiZero(TotReportCre);
    lignes3[0][3]->Caption = report ? MontantTexte(TotReportDeb - TotReportCre) : "";
    lignes3[1][0]->Caption = TraduireGL("Total des Mouvements", FEdition.Langue);
    lignes3[1][1]->Caption = VideSiZero(TotMouvDeb);
    lignes3[1][2]->Caption = VideSiZero(TotMouvCre);
    lignes3[1][3]->Caption = VideSiZero(TotMouvDeb - TotMouvCre);
    lignes3[2][0]->Caption = TraduireGL("Total du Grand-Livre", FEdition.Langue);
    lignes3[2][1]->Caption = VideSiZero(TotGLDeb);
    lignes3[2][2]->Caption = VideSiZero(TotGLCre);
    lignes3[2][3]->Caption = VideSiZero(TotGLDeb - TotGLCre);
    Imprimer = DernierePasse(*FPrecedente);
  };
  // Clears the ledger totals after they are shown, so the next category starts from zero.
  p3.AfterPrint = [this](TQRCustomBand&, bool) { TotGLDeb = TotGLCre = Currency(); };

  // Page footer.
  TQRCustomBand& pp = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pp.Height = 6;
  TQRLabel& cabinet = Label(pp, "QRLabelCabinet", 0, 1, 90, 4);
  auto& dateImp = pp.Ajouter<TQRSysData>("QRSysDataDate");
  dateImp.Data = TQRSysDataType::qrsDate, dateImp.Left = 120, dateImp.Top = 1, dateImp.Width = 20, dateImp.Height = 4;
  dateImp.Font.Taille = 8;
  auto& heure = pp.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = 140, heure.Top = 1, heure.Width = 20, heure.Height = 4;
  heure.Font.Taille = 8;
  auto& page = pp.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ", page.Left = 165, page.Top = 1, page.Width = 25, page.Height = 4;
  page.Font.Taille = 8, page.Alignment = taDroite;
  pp.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

// Shifts the headings by "a" and the rows by "b", both counted at 96 to the inch. Positions are
// worked out from the design ones kept in FPlaces, so repeated calls do not add up and (0, 0)
// restores the layout. With 45, the debit column goes from 88.4 to about 100.3 mm.
void TRapportGrandLivre::DecalerColonnes(int32_t a, int32_t b) {
  const double da = UnitesVersMm(a), db = UnitesVersMm(b);
  for (const TPlace& p : FPlaces) p.Element->Left = p.X + (p.ParA ? da : db);
  // The label column takes the space freed by the shift: with 100 it widens from 42.3 to about
  // 68.8 mm.
  FLibelleLigne->Left = 46.6, FLibelleLigne->Width = 42.3 + db;
  FSeparateurDernCol[0]->Left = 161.9 + db;
  // With 45 the rule stands at about 173.8 mm and still separates a last column; with 100 it would
  // be at 188.4, where no last column is left, so it is hidden.
  FSeparateurDernCol[0]->Enabled = b <= 50;
}

// Gives the text of the last column for one line. The first three choices return what the detail
// handler has just stored in FDernierCol, so a call from elsewhere would get the value of the last
// line prepared.
std::string TRapportGrandLivre::DernierColonne(const TLigneLue& L) {
  switch (FEdition.ChoixDernCol) {
    case dsSoldeMens:
    case dsCodeTva:
    case dsDocGed: return FDernierCol;
    case dsMtSaisi:
      // The entered amount is shown when its currency differs from the one of the exercise at the
      // line's date; otherwise it would repeat the debit or credit.
      return L.MontOrg != Currency() && !L.Mon.empty() && L.Mon[0] != MonnaieExerciceDate(L.Date) ? MontantTexte(L.MontOrg)
                                                                                                   : " ";
    case dsQuantite: return L.Qte == Currency() ? std::string() : KELFormater::Nombre(L.Qte, ktcNumerique);
    case dsQuantite2: return L.Qte2 == Currency() ? std::string() : KELFormater::Nombre(L.Qte2, ktcNumerique);
    case dsTypeRegl: return !L.Regl.empty() && L.Regl != "R" ? L.Regl : " ";
    case dsPremEch: return L.PremEch;
    case dsDateValid: return L.DateVal;
    case dsDateRapp: return L.Rapp != 0 ? DateToStr(L.Rapp) : std::string();
    case dsNumFacture: return L.Facture;
    case dsDateSaisie: return L.DateSai;
    case dsSaisieLibre: return std::string();  // the two half-height labels
    // A lettering date held as "0" means there is none, and prints blank.
    case dsDateLettrage: return L.DateLet == "0" ? std::string() : L.DateLet;
    default: return std::string();
  }
}

namespace {
// Indexed by the value of the choice, so the order must match the enumeration. A new choice needs
// its heading at the same rank here and in the table of ExporterCSV.
const char* EnteteDernCol(TChoixDernCol C) {
  static const char* const t[] = {"",           "Solde Mensuel", "Montant Saisi", "Code TVA",     "Doc. GED",
                                  "Quantité",   "Type règl.",    "Prem. éch.",    "Date valid.",  "Date rappr.",
                                  "Num. facture", "Date Saisie", "Saisie libre",  "Quantité 2",   "Date de lettrage"};
  return t[C];
}
}  // namespace

// Asks for each icon once per print and keeps the answer, even an empty one. With no icon provider
// set, the text is empty and TQRIconesNotes draws nothing.
const std::string& TRapportGrandLivre::IconeNote(int32_t Indice) {
  auto it = FIcones.find(Indice);
  if (it == FIcones.end()) it = FIcones.emplace(Indice, FEdition.IconeTheme ? FEdition.IconeTheme(Indice) : std::string()).first;
  return it->second;
}

std::string TRapportGrandLivre::ChampLibre(const TLigneLue& L, int Numero) const {
  if (FEdition.ChoixDernCol != dsSaisieLibre) return std::string();
  return Numero == 1 ? L.Libre1 : L.Libre2;
}

// Starts each print: adapts the fixed layout to the criteria, opens the table, clears what an
// earlier print left and loads the notes. The bands are reused from one run to the next, so a
// property set for one choice must be set back for the others.
void TRapportGrandLivre::AvantImpression() {
  // The free fields' natures: an amount ("M") is right-aligned.
  {
    std::string n1, n2;
    if (FEdition.ChoixDernCol == dsSaisieLibre) {
      try {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            "DB_D_COMPTA", "SELECT PS_CHAMP_LIBRE1_NATURE, PS_CHAMP_LIBRE2_NATURE FROM PARAMETRE_SAISIE");
        // Without a settings row both natures stay empty, and the fields are aligned left.
        if (!q->Eof()) n1 = Trim(q->FieldByName("PS_CHAMP_LIBRE1_NATURE").AsString()), n2 = Trim(q->FieldByName("PS_CHAMP_LIBRE2_NATURE").AsString());
      } catch (const std::exception&) {
        // A dossier without the free fields' settings prints them left-aligned.
      }
    }
    FLibre1->Alignment = n1 == "M" ? taDroite : taGauche;
    FLibre2->Alignment = n2 == "M" ? taDroite : taGauche;
    FLibre1->Enabled = FLibre2->Enabled = FEdition.ChoixDernCol == dsSaisieLibre;
  }
  // The sort must keep the rows of a group together, since the group bands break whenever their
  // key changes. AUTOINC settles equal keys, which gives the running balances a fixed order of
  // lines; ExporterCSV uses the same sort.
  FTable = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                "SELECT * FROM TMP_EDITIONGL ORDER BY " + ChampsIndexGL(FEdition.ChoixTrie) + ", AUTOINC");
  // The report borrows the query, which FTable owns and must keep open while printing.
  FRapport->DataSet = FTable.get();
  FTable->First();
  CptCode.clear();
  FDernierCol.clear();
  // The footers and headers clear their own totals as they go, but a print that stopped midway
  // would leave amounts behind.
  SoldeProgressif = SoldeProgressifMensuel = TotDeb = TotCre = TotClasseDeb = TotClasseCre = TotClasseSolde = TotReportDeb =
      TotReportCre = TotMouvDeb = TotMouvCre = TotGLDeb = TotGLCre = Currency();
  AnneeLigneAnterieur = MoisLigneAnterieur = 0;
  FIcones.clear();
  // Back to no break before the first page; the account footer sets both flags again as it prints.
  FGroupeCompte->ForceNewPage = false;
  FGroupeCategories->ForceNewPage = false;
  // Goes back to the design positions first, as the previous print may have shifted the columns;
  // the two choices below then shift them if needed.
  DecalerColonnes(0, 0);
  const TChoixDernCol dc = FEdition.ChoixDernCol;
  FEnteteDernCol->Caption = EnteteDernCol(dc);
  if (dc == dsDocGed) DecalerColonnes(45, 45);
  if (dc == dsRien) DecalerColonnes(100, 100);
  // With no last column the label has a wide column and may wrap; with one, it stays unwrapped,
  // and the detail handler prepares its text accordingly.
  static_cast<TQRLabel*>(FLibelleLigne)->WordWrap = dc == dsRien;
  // The quantities narrow their column for the unit's sub-column, moved left of the currency's place.
  const bool quantite = dc == dsQuantite || dc == dsQuantite2;
  FDetail->Trouver("QRLabelDernCol")->Width = quantite ? 19.1 : 23.0;
  TQRPrintable* unite = FDetail->Trouver("QRLabelMonnaieLigne");
  unite->Left = quantite ? 177.3 : 183.9, unite->Width = quantite ? 12.2 : 4.8;
  // Sorted by account, the class is the first character of the code ("411" is in class "4") and
  // the category groups stand above it. These keys must agree with the order of the query.
  if (FEdition.ChoixTrie != dsCycle) {
    FGroupeClasse->Expression = [this] {
      TLigneLue l;
      LireLigne(l);
      return l.Compte.substr(0, 1);
    };
    FGroupeClasse->ForceNewPage = false;
    LabeldeTotal = "Total Classe ";
    FGroupeCategories->Expression = [this] {
      TLigneLue l;
      LireLigne(l);
      return l.Categ;
    };
    FGroupeCategories->Enabled = true;
    FPied3->Enabled = true;
  } else {
    // In a run by cycle the same group band serves the cycles, broken on the first character of
    // the cycle code.
    FGroupeClasse->Expression = [this] {
      TLigneLue l;
      LireLigne(l);
      return l.Cycle.substr(0, 1);
    };
    // In page mode each account already starts a page, so a break on the cycle as well is not
    // asked for.
    FGroupeClasse->ForceNewPage = FEdition.ChoixModeEdition != dsPage;
    LabeldeTotal = "Total Cycle ";
    // A run by cycle has no category level: the group and its footer are both switched off, so the
    // ledger totals are not printed.
    FGroupeCategories->Expression = nullptr;
    FGroupeCategories->Enabled = false;
    FPied3->Enabled = false;
  }
  std::string regroupement;
  if (!FEdition.Regroupement.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT REG_LIBELLE FROM REGROUPEMENT WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(FEdition.Regroupement));
    const std::string lib = q->Eof() || q->FieldByName("REG_LIBELLE").IsNull() ? std::string() : q->FieldByName("REG_LIBELLE").AsString();
    regroupement = Format("Regroupement : %s - %s", FEdition.Regroupement, lib);
  }
  static_cast<TQRLabel*>(FEntete->Trouver("QRLabelRegroupement"))->Caption = regroupement;
  // Last step, before any account header asks for the notes or for the access restriction.
  ChargerNotes();
}

void TRapportGrandLivre::Entete(TQRCustomBand& B) {
  // Reads the row at the cursor when the page starts, so title and account follow the category and
  // account that open the page. Past the last row the line is blank and the title names no
  // category.
  TLigneLue l;
  LireLigne(l);
  auto lab = [&](const char* Nom) -> TQRLabel& { return *static_cast<TQRLabel*>(B.Trouver(Nom)); };
  lab("QRLabelDossier").Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  const uint8_t lg = FEdition.Langue;
  lab("QRLabelDates").Caption = TraduireGL("Du", lg) + " " + FEdition.DateDeb + " " + TraduireGL("au", lg) + " " + FEdition.DateFin;
  lab("QRLabelMonnaie").Caption = DossierNonExprimeEnEuro()
                                      ? std::string()
                                      : TraduireGL("Exprimé en", lg) + " " + LibelleMonnaie(MonnaieExerciceDate(StrToDate(FEdition.DateDeb)));
  const char c = l.Categ.empty() ? ' ' : l.Categ[0];
  // The title translated as a whole, the collaborator after it.
  std::string titre = TraduireGL(std::string("Grands-livres des comptes ") + (c == 'C' ? "clients" : c == 'F' ? "fournisseurs" : c == 'G' ? "généraux" : ""), lg);
  // Set on each page, because the collaborator variant below reduces the size.
  FTitre->Font.Taille = 14;
  if (FEdition.GestionCollabQuibGL) {
    titre += " - (" + FEdition.LibelleCollabGL + ")";
    FTitre->Font.Taille = 13;
  }
  FTitre->Caption = titre;
  const TDateTime fin = StrToDate(FEdition.DateFin);
  // Provisional when the period ends after both the last definitive edition and the start of the
  // exercise.
  lab("QRLabelProvisoire").Caption = fin > DateEditionDefinitive() && fin > DebutExercice() ? TraduireGL("Edition provisoire", lg) : "";
  const std::string compte = FEdition.ChoixTrie == dsCycle ? "Cycle " + l.Cycle + "  " + l.Compte : "Compte " + l.Compte;
  FCaptionCompte->Caption = compte;
  // The page continues an account when the last line prepared had the same code as the row that
  // opens it. On the first page, and after a category's totals, CptCode is empty and nothing is
  // marked as continued.
  const bool suite = !CptCode.empty() && l.Compte == CptCode;
  FSuiteCompte->Enabled = FSuiteLibelle->Enabled = FSuite->Enabled = suite;
  FSuiteCompte->Caption = FEdition.ChoixTrie == dsCycle ? "Cycle " + l.Cycle + "  " + l.Compte : "Compte  " + l.Compte;
  FSuiteLibelle->Caption = l.Lib;
  B.Height = suite ? 34.4 : 30.2;
}

// ---- Notes and documents ------------------------------------------------------------------------------------------

void TRapportGrandLivre::ChargerNotes() {
  // Loads the notes of all accounts once per print, after emptying the lists. When notes are not
  // asked for it stops early, leaving the lists empty and the access unrestricted.
  for (auto& n : FNotes) n.clear();
  FNotesCalculChargees = false;
  FAccesRestreint = false;
  if (FEdition.ChoixNote != dsNote) return;
  FAccesRestreint = ConnexionCollaborateur().AccesClientComptaEntWeb();
  std::vector<std::string> statuts;
  static const std::pair<const char*, const char*> regles[] = {
      {"PTSUS", "((NCC_REG = FALSE) AND (NCC_SUS = TRUE))"},
      {"PTSUST", "((NCC_REG = TRUE) AND (NCC_SUS = TRUE))"},
      {"PERM", "((NCC_REG = FALSE) AND (NCC_PER = TRUE))"},
      {"PERMT", "((NCC_REG = TRUE) AND (NCC_PER = TRUE))"},
      {"-", "((NCC_REG = FALSE) AND (NCC_SUS = FALSE) AND (NCC_PER = FALSE))"}};
  std::string filtre;
  // Turns the ticked statuses into conditions. They are alternatives, joined by OR inside one pair
  // of brackets; with no known status ticked, there is no condition and notes of each status pass.
  for (const auto& [code, cond] : regles)
    if (ContientElement(FEdition.ChoixStatut, code)) statuts.push_back(cond);
  if (!statuts.empty()) {
    filtre = " AND (";
    for (size_t i = 0; i < statuts.size(); ++i) filtre += (i ? " OR " : "") + statuts[i];
    filtre += ")";
  }
  std::vector<std::string> categories;
  // "-" stands for notes without category, stored as null or as an empty text; it is thus left out
  // of the loop over the real codes.
  if (ContientElement(FEdition.ChoixCategorie, "-")) categories.push_back("((NCC_CAT IS NULL) OR (NCC_CAT = \"\"))");
  for (const std::string& c : Elements(FEdition.ChoixCategorie))
    if (c != "-") categories.push_back("(NCC_CAT = " + KELValSQLJet::Instance().Texte(c) + ")");
  if (!categories.empty()) {
    filtre += " AND (";
    for (size_t i = 0; i < categories.size(); ++i) filtre += (i ? " OR " : "") + categories[i];
    filtre += ")";
  }
  std::string exercice;
  // A period that overlaps the other exercise brings in its notes too: with NoteExercice at 10 and
  // a start before the end of the exercise, the condition becomes "((NCC_EXE = 10) OR NCC_EXE =
  // 0)". The outer brackets keep the OR from escaping the conditions appended after it.
  if (FinExercice() > StrToDate(FEdition.DateDeb) && FEdition.NoteExercice == 10)
    exercice = " OR NCC_EXE = 0";
  else if (StrToDate(FEdition.DateFin) > FinExercice() && FEdition.NoteExercice == 0)
    exercice = " OR NCC_EXE = 10";
  const std::string exe = "((NCC_EXE = " + std::to_string(FEdition.NoteExercice) + ")" + exercice + ")";
  auto libelleCategorie = [](const std::string& Code) {
    if (Code.empty()) return std::string();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CN_LIB FROM CATEGORIE_NOTE WHERE CN_CODE = " + KELValSQLJet::Instance().Texte(Code));
    return q->Eof() ? std::string() : q->FieldByName("CN_LIB").AsString();
  };
  // Appends the result of one statement to one list. Both note tables have the same columns under
  // two prefixes, NCC_ and NC_, so the names are built from the prefix.
  auto lire = [&](int Genre, const std::string& Sql, bool Calcul) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql);
    const std::string p = Calcul ? "NCC_" : "NC_";
    for (q->First(); !q->Eof(); q->Next()) {
      TNote n;
      auto s = [&](const std::string& Nom) {
        TField* f = q->FindField(Nom);
        return f == nullptr || f->IsNull() ? std::string() : f->AsString();
      };
      auto b = [&](const std::string& Nom) {
        TField* f = q->FindField(Nom);
        return f != nullptr && !f->IsNull() && f->AsBoolean();
      };
      n.Compte = Trim(s("CPT_CODE"));
      n.Texte = s(Calcul ? "NCC_TXT" : "NC_NOTE");
      n.Formule = Calcul ? s("NCC_FORMULE") : std::string();
      n.Collab = Trim(s(p + "COL"));
      // Ordinary notes show their last modification date when there is one; calculation notes, and
      // notes not modified since, show their own date.
      TField* dm = Calcul ? nullptr : q->FindField("NC_DATE_MODIF");
      TField* dd = q->FindField(p + "DATE");
      n.Date = dm != nullptr && !dm->IsNull() && dm->AsDateTime() != 0 ? dm->AsDateTime()
                                                                       : (dd == nullptr || dd->IsNull() ? 0.0 : dd->AsDateTime());
      n.Regle = b(p + "REG"), n.Suspens = b(p + "SUS"), n.Permanent = b(p + "PER");
      const std::string cat = Trim(s(p + "CAT"));
      n.Categorie = cat.empty() ? std::string() : libelleCategorie(cat);
      // A code whose label is not found prints as "-", like a note without category.
      if (!cat.empty() && n.Categorie.empty()) n.Categorie = "-";
      FNotes[Genre].push_back(std::move(n));
    }
  };
  // The conditions are written once with the NCC_ names and rewritten here for the other table:
  // "NCC_REG = FALSE" becomes "NC_REG = FALSE". The loop ends because each replacement removes one
  // occurrence.
  auto nc = [](std::string t) {
    for (size_t pos; (pos = t.find("NCC_")) != std::string::npos;) t.replace(pos, 4, "NC_");
    return t;
  };
  // Calculation notes are not read under restricted access. The flag stays false, which also keeps
  // SectionsNotes from enabling their total.
  if (!FAccesRestreint) {
    lire(3, "SELECT * FROM NOTES_CAL_COMPTE WHERE " + exe + filtre + " ORDER BY CPT_CODE, NCC_DATE DESC", true);
    FNotesCalculChargees = true;
  }
  // Restricted access reads the notes of type 2. Otherwise type 0 is read, together with the notes
  // that have no type.
  const std::string typ = FAccesRestreint ? "2" : "0";
  const std::string typCond = " AND ((NC_TYP = " + typ + ")" + (typ == "0" ? std::string(" OR (NC_TYP IS NULL)") : "") + ")";
  // Plain notes are those with none of the three flags, so they are read when no status is ticked
  // or when "-" is among them.
  if (FEdition.ChoixStatut.empty() || ContientElement(FEdition.ChoixStatut, "-"))
    lire(2,
         "SELECT * FROM NOTES_COMPTE WHERE " + nc(exe) +
             " AND (NC_REG = FALSE) AND (NC_SUS = FALSE) AND (NC_PER = FALSE)" + typCond + " ORDER BY CPT_CODE, NC_DATE DESC",
         false);
  // A note flagged both in suspense and permanent meets this statement and the next, and so
  // appears in both sections.
  lire(1, "SELECT * FROM NOTES_COMPTE WHERE " + nc(exe) + typCond + " AND (NC_SUS = TRUE)" + nc(filtre) +
              " ORDER BY CPT_CODE, NC_DATE DESC",
       false);
  lire(0, "SELECT * FROM NOTES_COMPTE WHERE " + nc(exe) + typCond + " AND (NC_PER = TRUE)" + nc(filtre) +
              " ORDER BY CPT_CODE, NC_DATE DESC",
       false);
}

// Called by the account header: enables the sections that have at least one note for this account
// and prepares the total of its calculation notes.
void TRapportGrandLivre::SectionsNotes(const std::string& Compte) {
  for (int k = 0; k < 4; ++k) {
    bool present = false;
    for (const TNote& n : FNotes[k]) present = present || n.Compte == Compte;
    FBandesNotes[k]->Enabled = present;
  }
  FBandeTotalCalcul->Enabled = FNotesCalculChargees && FBandesNotes[3]->Enabled;
  Currency total;
  bool echec = false;
  // One failing formula makes the whole total an error mark, since a sum without it would look
  // complete.
  for (const TNote& n : FNotes[3]) {
    if (n.Compte != Compte || echec) continue;
    try {
      TEvaluateur ev;
      ev.SetFormule(n.Formule);
      total += Currency::DepuisDouble(ev.Calculer());
    } catch (const std::exception&) {
      echec = true;
    }
  }
  FTotalCalcul = echec ? "#CALCUL" : MontantTexte(total);
}

bool TRapportGrandLivre::ExisteDocument(const std::string& Compte, bool Permanents) const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM DOCUMENT_COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte) +
                         " AND DCPT_PERMA = " + (Permanents ? "TRUE" : "FALSE"));
  return !q->Eof() && q->FieldByName("NB").AsFloat() > 0;
}

// Returns the labels joined by ";", in date order, for Elements to split. Documents are kept from
// the start of the period up to a limit, both days included.
std::string TRapportGrandLivre::NomsDocuments(const std::string& Compte, bool Permanents) const {
  const TDateTime deb = StrToDate(FEdition.DateDeb), fin = StrToDate(FEdition.DateFin);
  TDateTime limite = fin;
  // When the revision date is the very day the period ends, the limit moves to the end of the
  // exercise, or to the end of the next one if the revision goes beyond it.
  if (std::floor(DateRevision()) == std::floor(fin)) limite = RevisionApresFinExercice() ? FinExerciceNPlus(1) : FinExercice();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DCPT_LIB, DCPT_DATE FROM DOCUMENT_COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte) +
                         " AND DCPT_PERMA = " + (Permanents ? "TRUE" : "FALSE") + " ORDER BY DCPT_DATE");
  std::string noms;
  for (q->First(); !q->Eof(); q->Next()) {
    TField& d = q->FieldByName("DCPT_DATE");
    // A document without date counts as day 0 and so falls before the start of the period.
    const TDateTime jour = d.IsNull() ? 0 : std::floor(d.AsDateTime());
    if (jour < deb || jour > limite) continue;
    noms += q->FieldByName("DCPT_LIB").AsString() + ";";
  }
  return noms;
}

// ---- The spreadsheet file -------------------------------------------------------------------------------------------

std::string TRapportGrandLivre::ExporterCSV() {
  // Writes the same lines as the print, but works out its own breaks and totals rather than going
  // through the bands. The title becomes a file name, hence no "/" in it.
  std::string titre = FRapport->ReportTitle;
  std::replace(titre.begin(), titre.end(), '/', '-');
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_EDITIONGL ORDER BY " + ChampsIndexGL(FEdition.ChoixTrie) + ", AUTOINC");
  TQRExportCSV csv(0);
  const TChoixDernCol dc = FEdition.ChoixDernCol;
  static const char* const entetes[] = {"",           ";Solde Mensuel", ";Montant Saisi", ";Code TVA",    ";Doc. GED",
                                        ";Quantité",  ";Type règl.",    ";Prem. éch.",    ";Date valid.", ";Date rappr.",
                                        ";Num. Facture", ";Date Saisie", ";Saisie libre 1;Saisie libre 2", ";Quantité 2",
                                        ";Date de lettrage"};
  std::vector<std::string> entete = {"Date", "Pièce", "Journal", "Libellé", "Débit", "Lettrage", "Crédit", "Solde"};
  // The leading ";" of each entry yields no cell, and the free fields give two headings from one
  // choice, matching the two values written per line.
  for (const std::string& e : Elements(entetes[dc])) entete.push_back(e);
  csv.AjouterLigne({"Edition des Grands-Livres"});
  csv.AjouterLigne(entete);
  struct TAcc {
    Currency D, C;
    Currency S() const { return D - C; }
  };
  TAcc compte, classe, report, mouv;
  Currency solde, soldeMois;
  int32_t anneePrec = 0, moisPrec = 0;
  std::string cptMem, categMem, classeMem;
  bool premier = true;
  auto total = [&](const std::string& Libelle, const TAcc& A) {
    csv.AjouterLigne({Libelle, "", "", "", TQRExportCSV::Montant(A.D), "", TQRExportCSV::Montant(A.C), TQRExportCSV::Montant(A.S())});
  };
  // Closes a category: the carried-forward row when there is something in it, then the movements,
  // then their sum as the ledger total.
  auto categorie = [&] {
    if (report.D != Currency() || report.C != Currency()) total("Total des Reports ", report);
    total("Total des Mouvements ", mouv);
    total("Total du Grand-Livre ", TAcc{report.D + mouv.D, report.C + mouv.C});
  };
  // LireLigne reads from FTable, so the export puts its own query there before walking through it.
  FTable = std::move(t);
  FTable->First();
  // The first account's heading is written here, because the loop writes a heading only when
  // leaving another account.
  if (!FTable->Eof()) {
    TLigneLue l;
    LireLigne(l);
    csv.AjouterLigne({"Compte n°  " + l.Compte, l.Lib});
  }
  for (; !FTable->Eof(); FTable->Next()) {
    TLigneLue l;
    LireLigne(l);
    l.LibLigne = SansGuillemets(l.LibLigne);
    l.Piece = SansGuillemets(l.Piece);
    const std::string cl = l.Compte.substr(0, 1);
    // Stricter than Total() alone: the journal and its nature must agree too. Such a row is
    // written as a subtotal and enters neither the balance nor the accumulators.
    const bool estTotal = l.Total() && Trim(l.Jnl) == "ZZZZ" && l.Nature == 9;
    // The first character of the account has changed. For general accounts the account and class
    // are closed while the category's sums go on: from 6 to 7, "Total Classe 6" is written and
    // report and mouv are kept. After another category, such as C, the category totals are written
    // and everything restarts.
    if (cl != classeMem || premier) {
      if (premier) {
        compte = classe = report = mouv = TAcc();
      } else if (categMem != "G") {
        total("Total ", compte);
        categorie();
        compte = classe = report = mouv = TAcc();
        solde = soldeMois = Currency();
      } else {
        total("Total ", compte);
        total("Total Classe " + classeMem, classe);
        compte = classe = TAcc();
        solde = soldeMois = Currency();
      }
      if (!premier) csv.AjouterLigne({"Compte n°" + l.Compte, l.Lib});
      cptMem = l.Compte, categMem = l.Categ, classeMem = cl;
      premier = false;
      anneePrec = moisPrec = 0;
    } else if (l.Compte != cptMem && !estTotal) {
      // Same class, new account: the account alone is closed, and the class and category sums
      // carry on.
      total("Total ", compte);
      cptMem = l.Compte, categMem = l.Categ;
      compte = TAcc();
      solde = soldeMois = Currency();
      anneePrec = moisPrec = 0;
      csv.AjouterLigne({"Compte n°  " + l.Compte, l.Lib});
    }
    if (!estTotal) {
      solde += l.Debit - l.Credit;
      // The reset comes before the addition, so the first line of a month counts in its own
      // balance.
      if (l.Annee != anneePrec || l.Mois != moisPrec) soldeMois = Currency(), anneePrec = l.Annee, moisPrec = l.Mois;
      soldeMois += l.Debit - l.Credit;
    }
    if (estTotal) {
      csv.AjouterLigne({l.LibLigne, "", "", "", Fixe2(l.Debit), "", Fixe2(l.Credit), Fixe2(solde)});
    } else {
      std::vector<std::string> champs = {l.Date != 0 ? DateToStr(l.Date) : std::string(), l.Piece, l.Jnl, l.LibLigne,
                                         Fixe2(l.Debit), l.Let, Fixe2(l.Credit), Fixe2(solde)};
      TDateTime d = 0;
      // Adds the cells of the last column. A date that is missing or cannot be read adds none; as
      // nothing follows in the row, the other cells keep their place.
      switch (dc) {
        case dsSoldeMens: champs.push_back(MontantTexte(soldeMois)); break;
        case dsMtSaisi: champs.push_back(MontantTexte(l.MontOrg)); break;
        case dsCodeTva: champs.push_back(l.TvaCode); break;
        case dsDocGed: champs.push_back(l.DocumentLie() ? "Oui" : "Non"); break;
        case dsQuantite: champs.push_back(KELFormater::Nombre(l.Qte, ktcNumerique) + " " + l.Un); break;
        case dsTypeRegl: champs.push_back(l.Regl); break;
        case dsPremEch: champs.push_back(l.PremEch); break;
        case dsDateValid:
          if (!l.DateVal.empty() && TryStrToDate(l.DateVal, d)) champs.push_back(DateToStr(d));
          break;
        case dsDateRapp:
          if (l.Rapp != 0) champs.push_back(DateToStr(l.Rapp));
          break;
        case dsNumFacture: champs.push_back(l.Facture); break;
        case dsDateSaisie: champs.push_back(l.DateSai); break;
        case dsSaisieLibre:
          champs.push_back(l.Libre1);
          champs.push_back(l.Libre2);
          break;
        case dsQuantite2: champs.push_back(KELFormater::Nombre(l.Qte2, ktcNumerique) + " " + l.Un2); break;
        case dsDateLettrage: champs.push_back(l.DateLet); break;
        default: break;
      }
      csv.AjouterLigne(champs);
      compte.D += l.Debit, compte.C += l.Credit;
      classe.D += l.Debit, classe.C += l.Credit;
      // Same split as in the detail handler, so the file and the print give the same category
      // totals.
      TAcc& cat = l.DetCentRep == "R" || l.DetCentRep == "N" ? report : mouv;
      cat.D += l.Debit, cat.C += l.Credit;
    }
  }
  // Closes the last account, class and category, which no later row will do. With no line at all,
  // the file keeps just its title and headings.
  if (!premier) {
    total("Total ", compte);
    if (categMem == "G") total("Total Classe " + classeMem, classe);
    categorie();
  }
  // Releases the table; the next print opens its own in AvantImpression.
  FTable.reset();
  // Returns the path of the file, or an empty text when it could not be written.
  return csv.EcrireFichier(titre) ? TQRExportCSV::CheminFichier(titre) : std::string();
}

}  // namespace kel
