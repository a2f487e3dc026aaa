// The third parties list (see EditionTiers.h).
#include "accounting/ledgers/EditionTiers.h"

#include <cmath>
#include <cstdint>

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Builds one SQL text from the selection options and prints its result as cards with bank lines.
// PreparerEdition writes the text into FRequete, opens it once to learn whether there is a row and
// keeps only the text. When a print starts, the report's BeforePrint opens that text again as its
// data set, so PreparerEdition must have run first. QuickRep lays the bands out a single time;
// their callbacks read the options, the prepared captions and the current row while printing,
// which lets the same layout serve later selections.
std::string LitTiers(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A missing column and a NULL value both read as empty text, and spaces are trimmed, so callers
// need just one empty test.
std::string TexteTiers(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
std::string ReglementClient(const std::string& Code) {
  static const std::pair<const char*, const char*> textes[] = {{"B", "Carte bancaire"}, {"C", "Chèque"}, {"E", "Espèce"}, {"L", "LCR magnétique"},
                                                               {"P", "Prélèvement"},    {"R", "Aucun"},  {"T", "Traite"}};
  for (const auto& [c, t] : textes)
    if (Code == c) return t;
  return {};
}
// The letter "R" has no text here: the detail band replaces it with the letter of the dossier's
// own bank before calling.
std::string ReglementBanque(const std::string& Code) {
  if (Code == "C") return "Lettre chèque";
  if (Code == "T") return "Lettre traite";
  if (Code == "V") return "Virement";
  if (Code == "X") return "Bordereau";
  return {};
}

// The default bank's mark: a blue disc holding a white tick, as a 16 x 16 BMP picture.
const std::string& PastilleBanqueDefaut() {
  // The picture is composed on the first call and kept for the life of the program.
  static const std::string image = [] {
    constexpr int n = 16;
    std::string b;
    // Writes a number lowest byte first, the order the BMP format requires, whatever the machine's
    // own order: 54 on four bytes gives 36 00 00 00 in hexadecimal.
    auto mot = [&b](uint32_t v, int Octets) {
      for (int i = 0; i < Octets; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // A row takes 16 x 3 = 48 bytes. BMP rows must end on a multiple of 4, so no padding is
    // written here; another width could need some.
    const uint32_t pixels = n * n * 3;
    // The file header: total size 54 + 768 = 822 bytes, then the offset of the pixels, 54, being
    // 14 bytes of this header and 40 of the next.
    b += "BM", mot(54 + pixels, 4), mot(0, 4), mot(54, 4);
    mot(40, 4), mot(n, 4), mot(n, 4), mot(1, 2), mot(24, 2), mot(0, 4), mot(pixels, 4), mot(2835, 4), mot(2835, 4), mot(0, 4), mot(0, 4);
    for (int y = n - 1; y >= 0; --y)  // bottom row first
      for (int x = 0; x < n; ++x) {
        // The centre lies between pixels 7 and 8, which keeps the disc symmetrical on an even
        // width.
        const double dx = x - 7.5, dy = y - 7.5;
        // The tick: from (4, 8) down to (7, 11), then up to (12, 4).
        const bool coche = (x >= 4 && x <= 7 && std::abs(y - (x + 4)) <= 1) || (x >= 7 && x <= 12 && std::abs(y - (11 - 7 * (x - 7) / 5)) <= 1);
        // On the middle row, column 1 gives 42.25 + 0.25 = 42.5 and is inside, while column 0
        // gives 56.5 and is outside: the disc spans columns 1 to 14.
        const bool disque = dx * dx + dy * dy <= 56;
        const uint32_t c = !disque ? 0xFFFFFF : coche ? 0xFFFFFF : 0x1F6FB2;
        // Pixels are stored blue, green, red, hence the low byte of 0xRRGGBB first.
        b.push_back(static_cast<char>(c & 0xFF)), b.push_back(static_cast<char>((c >> 8) & 0xFF)), b.push_back(static_cast<char>(c >> 16));
      }
    return b;
  }();
  return image;
}

}  // namespace

// The callbacks keep references to this object, so it has to stay at one address for as long as
// the report lives.
struct TEditionTiers::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Set by the card from the third party's own row, then compared by each bank line under that
  // card to place the default mark.
  std::string BqeDefTier;
  // The settlement of the dossier's own bank, read at each print: what a supplier's bank set to "R" pays by.
  std::string ReglementBqDossier;
};

TEditionTiers::TEditionTiers() { RafraichirTypeTiers(); }
TEditionTiers::~TEditionTiers() = default;

// Overwrites the range and empties the list, so it belongs after a change of Type and before the
// user's own bounds are set. The reminder level and the settlement boxes are left as they are.
void TEditionTiers::RafraichirTypeTiers() {
  Borne = true, Liste.clear();
  if (Type == TTypeTiers::Clients) {
    Deb = "C", Fin = "Czzzzzzzzzzzz";
  } else if (Type == TTypeTiers::Fournisseurs) {
    Deb = "F", Fin = "Fzzzzzzzzzzzz";
  } else {
    // An aggregate without GROUP BY returns one row even when nothing matches, with NULL in both
    // columns; Deb and Fin then become empty.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MIN(CPT_CODE) AS DEB, MAX(CPT_CODE) AS FIN FROM TIERS WHERE CPT_CODE LIKE \"6%\"");
    Deb = q->IsEmpty() ? std::string() : TexteTiers(*q, "DEB"), Fin = q->IsEmpty() ? std::string() : TexteTiers(*q, "FIN");
  }
}

bool TEditionTiers::PreparerEdition(bool Message) {
  if (FRapport) FRapport->Table.reset();
  // Bounds are compared as text, trimmed and in upper case, just as they enter the query. Equal
  // bounds are accepted and select a single account. On an inversion FRequete keeps its former
  // text.
  if (Borne && UpperCase(Trim(Fin)) < UpperCase(Trim(Deb))) {
    if (Message) KelMessageDlg::Afficher("Inversion de sens de sélection !", mtInformation, mbOKSeul);
    return false;
  }
  const bool clients = Type == TTypeTiers::Clients;
  FNivRelance = NiveauRelance == 0 ? "Tous" : NiveauRelance == 10 ? "Ne pas relancer" : std::to_string(NiveauRelance);
  // The left join gives one row per bank, and one row with NULL bank columns for a party without
  // any. TIERS has its own BQE_CODE, the default bank, so the joined bank's code is renamed BQCODE
  // to keep the two apart.
  std::string sql =
      "SELECT TIERS.*, BANQUE.BQE_CODE AS BQCODE, BANQUE.BQE_LIB, BANQUE.BQE_DOM, BANQUE.BQE_IBAN, BANQUE.BQE_REGL, TIERS.CPT_CODE AS CODECOMPTE, "
      "CPT_NIV_REL FROM (TIERS LEFT JOIN BANQUE ON TIERS.TIER_CODE = BANQUE.TIER_CODE) LEFT JOIN COMPTE ON TIERS.CPT_CODE = COMPTE.CPT_CODE ";
  if (Borne) {
    sql += "WHERE (TIERS.CPT_CODE >= " + LitTiers(UpperCase(Trim(Deb))) + ") AND (TIERS.CPT_CODE <= " + LitTiers(UpperCase(Trim(Fin))) + ") ";
  } else if (!Liste.empty()) {
    std::string codes;
    for (const std::string& c : Liste) codes += (codes.empty() ? "" : ", ") + LitTiers(Trim(c));
    sql += "WHERE TIERS.CPT_CODE IN (" + codes + ") ";
  } else {
    // With neither range nor list, this condition still supplies the WHERE that the AND clauses
    // below attach to.
    sql += "WHERE TIERS.TIER_CODE = 0 ";
  }
  std::string modes;
  if (clients) {
    if (NiveauRelance >= 1 && NiveauRelance <= 10) sql += Format("AND CPT_NIV_REL = %d ", NiveauRelance);
    if (ReglementTous) {
      modes = "Tous";
    } else {
      static const char* const textes[9] = {"Aucun, ", "Prélèvement, ", "LCR Magnétique, ", "Chèque, ", "Espèce, ",
                                            "Traite, ", "Carte bancaire, ", "Virement, ", "Acompte, "};
      // The ticked boxes form one parenthesised OR group. Boxes 0 and 3 give AND (TIER_REGL = "R"
      // OR TIER_REGL = "C" ) and the caption "Aucun, Chèque". The texts must stay in the order of
      // Reglements, since one index reads both. With no box ticked no parenthesis is opened, so
      // none is closed.
      bool premier = true;
      for (size_t i = 0; i < 9; ++i) {
        if (!ReglementCoches[i]) continue;
        sql += std::string(premier ? "AND (TIER_REGL = \"" : "OR TIER_REGL = \"") + Reglements[i] + "\" ";
        modes += textes[i], premier = false;
      }
      if (!premier) sql += ") ";
    }
  }
  if (modes.size() >= 2 && modes.compare(modes.size() - 2, 2, ", ") == 0) modes.resize(modes.size() - 2);
  FClientTypePrelev = modes;
  // The card band breaks when the account changes, so the rows of one account must follow each
  // other; otherwise its card would print several times.
  FRequete = sql + "ORDER BY TIERS.CPT_CODE";
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete("DB_D_COMPTA", FRequete);
  const bool lignes = !n->IsEmpty();
  if (!lignes && Message) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères !", mtInformation, mbOKSeul);
  return lignes;
}

TQuickRep& TEditionTiers::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionTiers::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepEditionTiers", "Edition des tiers");
  TQuickRep& r = s.Rapport;
  // Each print reads fresh rows and the dossier bank's settlement before any band needs them.
  r.BeforePrint = [&s, this](TQuickRep& Rapport) {
    s.Table = KELBdd::CreerRequete("DB_D_COMPTA", FRequete);
    Rapport.DataSet = s.Table.get();
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    compta.ChargerModeReglBqDossier();
    s.ReglementBqDossier = std::string(1, compta.ModeReglBqDossier());
  };
  // Goes through s.Table at each call because the query object is replaced at every print; a
  // stored reference would point to the old one.
  auto t = [&s]() -> TKELQuery& { return *s.Table; };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 34;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, "Edition des informations tiers", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  TQRLabel& niveauT = EtiquetteEdition(e, "QRLabelNivRelTitre", 0, 12, 30, "Niveau de relance :");
  TQRLabel& niveau = EtiquetteEdition(e, "QRLabelNivRel", 31, 12, 40);
  TQRLabel& modeT = EtiquetteEdition(e, "QRLabelModeReglTitre", 80, 12, 30, "Mode de règlement :");
  TQRLabel& mode = EtiquetteEdition(e, "QRLabelModeRegl", 111, 12, 79);
  EtiquetteEdition(e, "QRLabelCodeCompte", 0, 20, 30, "Code compte").Font.Style = fsGras;
  EtiquetteEdition(e, "QRLabelRS", 32, 20, 80, "Raison sociale/Nom").Font.Style = fsGras;
  // Positions and widths shared by the column headings and the bank lines, so that both stay
  // aligned.
  const double xb[5] = {4, 50, 95, 150, 172}, lb[5] = {44, 43, 53, 20, 18};
  const char* const colonnes[5] = {"Nom de la banque", "Domiciliation", "Code IBAN", "Règlement", "Banque "};
  std::vector<TQRLabel*> entetes;
  for (int i = 0; i < 5; ++i) {
    entetes.push_back(&EtiquetteEdition(e, Format("QRLabelBanque%d", i), xb[i], 25, lb[i], colonnes[i]));
    entetes.back()->Font.Style = fsGras;
  }
  EtiquetteEdition(e, "QRLabelParDefaut", xb[4], 29, lb[4], "par défaut").Font.Style = fsGras;
  // The vector entetes is local to ConstruireRapport and is therefore copied; the labels it points
  // to belong to the band.
  e.BeforePrint = [&, entetes, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    const bool clients = Type == TTypeTiers::Clients;
    for (TQRLabel* l : {&niveauT, &niveau, &modeT, &mode}) l->Enabled = clients;
    niveau.Caption = FNivRelance, mode.Caption = FClientTypePrelev;
    entetes[3]->Enabled = !clients;
  };
  // The card of a third party.
  auto& carte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTiers");
  carte.Expression = [t] { return TexteTiers(t(), "CODECOMPTE"); };
  // Two frames side by side, drawn under the texts: the identity on light blue, the company codes (and a
  // customer's reminder settings) on white; a fees-return supplier has no company codes, and its blue frame then
  // spans the card.
  auto cadre = [&carte](const char* Nom, TColor Fond) -> TQRShape& {
    auto& f = carte.Ajouter<TQRShape>(Nom);
    f.Shape = TQRShapeType::qrsRectangle, f.Top = 0.5, f.BrushStyle = bsSolid, f.BrushColor = Fond, f.PenColor = 0xF0DECA;  // #CADEF0
    return f;
  };
  TQRShape& bleu = cadre("QRShapeCadreBleu", 0xFDF9F4);  // #F4F9FD
  TQRShape& blanc = cadre("QRShapeCadreBlanc", clWhite);
  bleu.Left = 0, blanc.Left = 96, blanc.Width = 94;
  std::vector<TQRLabel*> c;
  // The rank of a place is the index the callback below uses: 9 to 12 hold the company codes, 13
  // and 14 the customer settings, 15 the heading of the bank lines. Inserting a place shifts them.
  const struct {
    double X, Y, L;
  } places[] = {{1, 1.5, 28}, {30, 1.5, 63}, {30, 5.5, 63}, {1, 10, 92}, {1, 14, 92}, {1, 18, 92},
                {1, 23, 45}, {47, 23, 46}, {1, 27, 92}, {98, 1.5, 90}, {98, 5.5, 90}, {98, 9.5, 90}, {98, 13.5, 90},
                {98, 23, 90}, {98, 27, 90}, {0, 42, 80}};
  for (size_t i = 0; i < std::size(places); ++i) c.push_back(&EtiquetteEdition(carte, Format("QRLabelCarte%d", static_cast<int>(i)), places[i].X, places[i].Y, places[i].L));
  carte.BeforePrint = [&s, c, t, &bleu, &blanc, this](TQRCustomBand& Bande, bool&) {
    TKELQuery& q = t();
    const std::string code = TexteTiers(q, "CODECOMPTE"), titre = TexteTiers(q, "TIER_TITRE");
    c[0]->Caption = code;
    c[1]->Caption = titre.empty() ? TexteTiers(q, "TIER_RS") : titre + " " + TexteTiers(q, "TIER_RS");
    c[2]->Caption = TexteTiers(q, "TIER_PRENOM");
    c[3]->Caption = Trim("Adresse " + TexteTiers(q, "TIER_NUM_VOIE") + " " + TexteTiers(q, "TIER_NAT_VOIE") + " " + TexteTiers(q, "TIER_CPLT") + " " +
                         TexteTiers(q, "TIER_HAMEAU"));
    c[4]->Caption = TexteTiers(q, "TIER_POSTAL") + " " + TexteTiers(q, "TIER_BUREAU");
    c[5]->Caption = LibellePaysEDI(TexteTiers(q, "TIER_PAYS"));
    c[6]->Caption = "Tel " + TexteTiers(q, "TIER_TEL"), c[7]->Caption = "Fax " + TexteTiers(q, "TIER_FAX");
    c[8]->Caption = "Email " + TexteTiers(q, "TIER_ADR_EMAIL");
    // Decided from the row's account, not from Type.
    const bool das2 = !code.empty() && code[0] == '6';
    c[9]->Caption = "Code SIREN " + TexteTiers(q, "TIER_SIREN"), c[10]->Caption = "Code NIC " + TexteTiers(q, "TIER_NIC");
    c[11]->Caption = "Code APE " + TexteTiers(q, "TIER_APE"), c[12]->Caption = "Code CEE " + TexteTiers(q, "TIER_CEE");
    for (int i = 9; i <= 12; ++i) c[i]->Enabled = !das2;
    blanc.Enabled = !das2;
    bleu.Width = das2 ? 190 : blanc.Width;
    s.BqeDefTier = TexteTiers(q, "BQE_CODE");
    const bool clients = Type == TTypeTiers::Clients;
    const std::string niv = TexteTiers(q, "CPT_NIV_REL");
    c[13]->Caption = "Niveau de relance " + (niv == "10" ? std::string("Ne pas relancer") : niv);
    c[14]->Caption = Trim("Mode de règlement " + ReglementClient(TexteTiers(q, "TIER_REGL")));
    c[13]->Enabled = c[14]->Enabled = clients;
    const bool iban = !TexteTiers(q, "BQE_IBAN").empty();
    c[15]->Caption = "Informations bancaires ", c[15]->Enabled = iban;
    // The frames start at 0.5, so with an IBAN they end at 0.5 + 41.5 = 42, exactly where the bank
    // heading begins; without one the card is shortened by 7.
    Bande.Height = iban ? 47 : 40;
    bleu.Height = blanc.Height = iban ? 41.5 : 35.5;
  };
  // One line per bank holding a name and an IBAN.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  std::vector<TQRLabel*> b;
  for (int i = 0; i < 4; ++i) b.push_back(&EtiquetteEdition(d, Format("QRLabelLigneBanque%d", i), xb[i], 0.2, lb[i]));
  auto& defaut = d.Ajouter<TQRImage>("QRImageBanqueDefaut");
  defaut.Left = xb[4] + 7, defaut.Top = 0.2, defaut.Width = defaut.Height = 3.6;
  defaut.Picture = PastilleBanqueDefaut();
  // Runs for every joined row, including the NULL bank row of a party without a bank, which
  // Imprimer suppresses.
  d.BeforePrint = [&s, b, t, &defaut, this](TQRCustomBand&, bool& Imprimer) {
    TKELQuery& q = t();
    Imprimer = !TexteTiers(q, "BQE_LIB").empty() && !TexteTiers(q, "BQE_IBAN").empty();
    b[0]->Caption = TexteTiers(q, "BQE_LIB"), b[1]->Caption = TexteTiers(q, "BQE_DOM"), b[2]->Caption = TexteTiers(q, "BQE_IBAN");
    const std::string regl = TexteTiers(q, "BQE_REGL");
    b[3]->Caption = Type == TTypeTiers::Clients ? std::string() : ReglementBanque(regl == "R" ? s.ReglementBqDossier : regl);
    b[3]->Enabled = Type != TTypeTiers::Clients;
    // The first test matters when no default bank is set: two empty codes would otherwise count as
    // equal.
    defaut.Enabled = !s.BqeDefTier.empty() && TexteTiers(q, "BQCODE") == s.BqeDefTier;
  };
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, true);
}

}  // namespace kel
