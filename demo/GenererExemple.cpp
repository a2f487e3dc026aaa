// kel_generer_exemple <folder>: writes the sample files of examples/ for dossier DEMO of firm 1, a small
// bakery, into the folder:
//   1DEMOin     the accounting interchange file of the year 2024: its dossier record, journals, chart of
//               accounts, third parties with their banks, the dossier's bank, and every month's sales,
//               purchases and bank movements with due dates and analytic sections, plus one deliberately
//               faulty record;
//   1DEMOim     the fixed-asset interchange file: the same dossier record, the parameters, grouping and
//               section labels and five assets, one of them sold in 2024 (OEM code page);
//   INTDOS.txt  third parties with their banks, two of them already in 1DEMOin, two new (OEM code page);
//   INTDEST.txt the firm's recipients: a bank, a tax office, an approved management centre (ANSI code page);
//   FACTURES.TRS the invoicing software's export of December's catering invoices: a new customer with its
//               bank, mandate and reminder address, three invoices with due dates, analytic sections and the
//               approved e-invoicing platform's identifiers (ANSI code page);
//   1DEMOIMMO.txt the ASCII fixed-asset export of another program: the dossier's identity, three assets (one
//               renumbered, with its disposal), a loan, a leasing and a financial lease (ANSI code page);
//   RELEVE202401.cfonb, RELEVE202402.ofx the dossier's bank statements of January (CFONB 120) and February
//               (OFX) 2024, for the statement store of `kel_demo sorties`;
//   PLAQUETTE_DEMO.vre the layout of the firm's booklet statement of PLAQUETTE_DEMO.sql (MiseEnPagePlaquette.h);
//   2052-1.VRE the layout of the tax package's income statement of LIASSE_TDFC.sql (MiseEnPagePlaquette.h).
// See examples/README.md.
//
// The output is the same at every run (a fixed pseudo-random sequence), so the committed files can be made
// again from this program. Records of the accounting file are built field by field with the record class in
// strict mode, so every value the program writes fits its layout; those of the fixed-asset file are placed by
// their positions. Trailing blanks are cut (a line read shorter than its layout gives empty fields), which
// keeps the files small and readable. Exit code 0, or 1 with the error on stderr.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "demo/MiseEnPagePlaquette.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"

namespace {

using namespace kel;

using TValeur = std::variant<std::string, int64_t, double>;

struct TTiers {
  std::string Compte, Nom, Ville, Postal, Iban;
};

const std::vector<TTiers> kClients = {
    {"CHOTELPARC", "Hôtel du Parc", "LYON", "69002", "FR7630004000031234567890143"},
    {"CBRASSERIE", "Brasserie des Halles", "LYON", "69003", "FR7610096000505432109876512"},
    {"CECOLEJFER", "École Jules Ferry", "VILLEURBANNE", "69100", ""},
    {"CEPICERIE", "Épicerie Martin", "CALUIRE", "69300", "FR7630002005500000157845Z02"},
    {"CTRAITEUR", "Réceptions Dubois", "BRON", "69500", ""},
    {"CCAFEGARE", "Café de la Gare", "LYON", "69007", "FR7617806001070002345678920"},
};
const std::vector<TTiers> kFournisseurs = {
    {"FMOULIN", "Moulin de la Vallée", "TRÉVOUX", "01600", "FR7613807000503211234567841"},
    {"FLAITERIE", "Laiterie Bressane", "BOURG-EN-BRESSE", "01000", "FR7610278073000002040123416"},
    {"FENERGIE", "Énergie Rhône", "LYON", "69008", ""},
    {"FBAILLEUR", "SCI Les Arcades", "LYON", "69003", "FR7630066100410001057380116"},
    {"FEMBALL", "Emballages Pro", "VÉNISSIEUX", "69200", ""},
};

// The pseudo-random sequence (a 64-bit linear congruential generator): a number in [Min, Max].
class TSuite {
public:
  int64_t Entre(int64_t Min, int64_t Max) {
    FEtat = FEtat * 6364136223846793005ULL + 1442695040888963407ULL;
    return Min + static_cast<int64_t>((FEtat >> 33) % static_cast<uint64_t>(Max - Min + 1));
  }

private:
  uint64_t FEtat = 2024;
};

class TExemple {
public:
  explicit TExemple(const std::string& Fichier) : FEcrivain(Fichier, false) {}

  void Ecrire(TLigneINType Type, std::initializer_list<std::pair<const char*, TValeur>> Valeurs) {
    TLigneIN ligne(Type);
    ligne.SetTransparent(false);
    for (const auto& v : Valeurs) std::visit([&](const auto& x) { ligne.ValoriserChamp(v.first, x); }, v.second);
    EcrireTexte(ligne.ValeurLigne());
  }
  void EcrireTexte(std::string Texte) {
    while (!Texte.empty() && Texte.back() == ' ') Texte.pop_back();
    FEcrivain.EcrireLigne(Texte);
  }
  // An entry line: journal, date, piece, text, account, amount in hundredths on the debit (true) or credit.
  void Ligne(const std::string& Jnl, TDateTime Date, const std::string& Piece, const std::string& Libelle,
             const std::string& Compte, int64_t Centimes, bool Debit,
             std::initializer_list<std::pair<const char*, TValeur>> Autres = {}) {
    TLigneIN ligne(lit2);
    ligne.SetTransparent(false);
    ligne.ValoriserChamp("INT_JAL", Jnl);
    ligne.ValoriserChamp("INT_DAT", Date);
    ligne.ValoriserChamp("INT_PIE", Piece);
    ligne.ValoriserChamp("INT_LIB", Libelle);
    ligne.ValoriserChamp("INT_CPT", Compte);
    ligne.ValoriserChamp("INT_MT", Centimes);
    ligne.ValoriserChamp("INT_DC", int64_t{Debit ? 0 : 1});
    for (const auto& v : Autres) std::visit([&](const auto& x) { ligne.ValoriserChamp(v.first, x); }, v.second);
    EcrireTexte(ligne.ValeurLigne());
  }
  void Fermer() { FEcrivain.Fermer(); }

private:
  TEcrivainIN FEcrivain;
};

// "V0001": the letter of the journal and the number on four digits at least.
std::string Piece(char Lettre, int Numero) {
  const std::string chiffres = std::to_string(Numero);
  return std::string(1, Lettre) + std::string(chiffres.size() < 4 ? 4 - chiffres.size() : 0, '0') + chiffres;
}

int64_t Arrondi(int64_t Centimes, int64_t PourMille) { return (Centimes * PourMille + 500) / 1000; }

// The dossier record, the first line of the accounting file and of the fixed-asset file alike.
void EcrireDossier(TExemple& F) {
  F.Ecrire(lit6, {{"IND_CAB", std::string("1")}, {"IND_NUM", std::string("DEMO")},
                  {"IND_NOM", std::string("Boulangerie Démo")}, {"IND_NUV", std::string("12")},
                  {"IND_NAV", std::string("rue de la République")}, {"IND_POS", std::string("69002")},
                  {"IND_BUD", std::string("LYON")}, {"IND_DEX", EncodeDate(2024, 1, 1)},
                  {"IND_FEX", EncodeDate(2024, 12, 31)}, {"IND_SIR", std::string("12345678900017")},
                  {"IND_APE", std::string("1071C")}, {"IND_LONG", int64_t{6}}, {"IND_DOS_CODE", std::string("DEMO")}});
}

void EcrireReferentiel(TExemple& F) {
  EcrireDossier(F);
  F.Ecrire(lit7, {{"INJ_NUM", std::string("VT")}, {"INJ_NOM", std::string("Ventes")}, {"INJ_NAT", std::string("2")}});
  F.Ecrire(lit7, {{"INJ_NUM", std::string("AC")}, {"INJ_NOM", std::string("Achats")}, {"INJ_NAT", std::string("1")}});
  F.Ecrire(lit7, {{"INJ_NUM", std::string("BQ")}, {"INJ_NOM", std::string("Banque Populaire")},
                  {"INJ_NAT", std::string("3")}, {"INJ_FRQ1", std::string("G512000")}});
  F.Ecrire(lit7, {{"INJ_NUM", std::string("OD")}, {"INJ_NOM", std::string("Opérations diverses")},
                  {"INJ_NAT", std::string("4")}});

  const std::pair<const char*, const char*> comptes[] = {
      {"G101000", "Capital social"},          {"G401000", "Fournisseurs"},
      {"G411000", "Clients"},                 {"G445660", "TVA déductible sur ABS"},
      {"G445711", "TVA collectée 5,5 %"},     {"G445712", "TVA collectée 20 %"},
      {"G512000", "Banque Populaire"},        {"G601000", "Achats de farines"},
      {"G601100", "Achats de produits laitiers"}, {"G602600", "Emballages"},
      {"G606100", "Électricité et gaz"},      {"G613200", "Loyer du fournil"},
      {"G627000", "Frais bancaires"},         {"G706000", "Prestations traiteur"},
      {"G707000", "Ventes de pain et pâtisserie"},
  };
  for (const auto& [code, nom] : comptes) {
    const bool collectif = std::string(code) == "G401000" || std::string(code) == "G411000";
    F.Ecrire(lit4, {{"INP_CPT", std::string(code)}, {"INP_NOM", std::string(nom)},
                    {"INP_COL", std::string(collectif ? "O" : "N")}});
  }
  for (const TTiers& t : kClients)
    F.Ecrire(lit4, {{"INP_CPT", t.Compte}, {"INP_NOM", t.Nom}, {"INP_CPT_COL", std::string("G411000")}});
  for (const TTiers& t : kFournisseurs)
    F.Ecrire(lit4, {{"INP_CPT", t.Compte}, {"INP_NOM", t.Nom}, {"INP_CPT_COL", std::string("G401000")}});

  for (const std::vector<TTiers>* liste : {&kClients, &kFournisseurs})
    for (const TTiers& t : *liste) {
      F.Ecrire(litT, {{"INTIE_RS", t.Nom}, {"INTIE_CP", t.Postal}, {"INTIE_BUR", t.Ville},
                      {"INTIE_PAYS", std::string("FR")}, {"INTIE_CPT_CODE", t.Compte}});
      if (!t.Iban.empty())
        F.Ecrire(litI, {{"INI_LIB", std::string("Compte principal")}, {"INI_DOM", t.Ville},
                        {"INI_ETA", t.Iban.substr(4, 5)}, {"INI_GUI", t.Iban.substr(9, 5)},
                        {"INI_CPT", t.Iban.substr(14, 11)}, {"INI_IBAN", t.Iban}, {"INI_DEF", std::string("O")}});
    }
  F.Ecrire(litB, {{"INQ_LIB", std::string("Banque Populaire compte courant")},
                  {"INQ_DOM", std::string("LYON BELLECOUR")},
                  {"INQ_ETA", std::string("16807")}, {"INQ_GUI", std::string("00100")},
                  {"INQ_CPT", std::string("12345678901")}, {"INQ_IBAN", std::string("FR7616807001001234567890185")},
                  {"INQ_SWIFT", std::string("CCBPFRPPGRE")}, {"INQ_JLT", std::string("BQ")}});
}

struct TFacture {
  std::string Compte, Piece;
  int64_t Ttc;
};

void EcrireEcritures(TExemple& F) {
  TSuite hasard;
  int numeroVente = 0, numeroAchat = 0, numeroBanque = 0;
  std::vector<TFacture> ventesAPayer, achatsAPayer;
  bool faute = false;
  for (int mois = 1; mois <= 12; ++mois) {
    std::vector<TFacture> ventes, achats;
    // Sales: bread and pastry at 5.5 %, catering at 20 %, due at thirty days.
    for (int n = 0; n < 10; ++n) {
      const TTiers& client = kClients[static_cast<size_t>(hasard.Entre(0, static_cast<int64_t>(kClients.size()) - 1))];
      const TDateTime date = EncodeDate(2024, mois, static_cast<int>(hasard.Entre(1, 28)));
      const bool traiteur = hasard.Entre(0, 3) == 0;
      const int64_t ht = hasard.Entre(8000, traiteur ? 250000 : 90000);
      const int64_t tva = Arrondi(ht, traiteur ? 200 : 55);
      const std::string piece = Piece('V', ++numeroVente);
      const std::string libelle = "Facture " + piece + " " + client.Nom;
      const char* section = traiteur ? "TRAIT" : (hasard.Entre(0, 1) == 0 ? "BOUL" : "PATIS");
      const char* nomSection = traiteur ? "Traiteur" : (section[0] == 'B' ? "Boulangerie" : "Pâtisserie");
      F.EcrireTexte("1");
      F.Ligne("VT", date, piece, libelle, client.Compte, ht + tva, true,
              {{"INT_ECH", date + 30}, {"INT_REG", std::string("V")}});
      F.Ligne("VT", date, piece, libelle, traiteur ? "G706000" : "G707000", ht, false,
              {{"INT_ANA1", std::string(section)}, {"INT_LIBANA", std::string(nomSection)}});
      F.Ligne("VT", date, piece, libelle, traiteur ? "G445712" : "G445711", tva, false);
      F.EcrireTexte("3");
      ventes.push_back({client.Compte, piece, ht + tva});
    }
    // Purchases: flour and dairy split between bakery and pastry, the others whole; due at forty-five days.
    const struct {
      size_t Fournisseur;
      const char* Charge;
      int64_t Min, Max, TauxPourMille;
      bool Reparti;
    } achatsDuMois[] = {{0, "G601000", 120000, 260000, 55, true},  {0, "G601000", 80000, 180000, 55, true},
                        {1, "G601100", 40000, 120000, 55, true},   {2, "G606100", 30000, 90000, 200, false},
                        {3, "G613200", 150000, 150000, 200, false}, {4, "G602600", 10000, 45000, 200, false}};
    for (const auto& a : achatsDuMois) {
      const TTiers& fournisseur = kFournisseurs[a.Fournisseur];
      const TDateTime date = EncodeDate(2024, mois, static_cast<int>(hasard.Entre(1, 28)));
      const int64_t ht = hasard.Entre(a.Min, a.Max);
      const int64_t tva = Arrondi(ht, a.TauxPourMille);
      const std::string piece = Piece('A', ++numeroAchat);
      const std::string libelle = "Facture " + fournisseur.Nom;
      F.EcrireTexte("1");
      F.Ligne("AC", date, piece, libelle, fournisseur.Compte, ht + tva, false,
              {{"INT_ECH", date + 45}, {"INT_REG", std::string("V")}});
      if (mois == 6 && a.Fournisseur == 4 && !faute) {
        // The faulty record: a payment approval whose automatic flag is neither "0" nor "1".
        F.EcrireTexte("BAP240620DUPONT    X");
        faute = true;
      }
      F.Ligne("AC", date, piece, libelle, a.Charge, ht, true);
      if (a.Reparti) {
        const int64_t boulangerie = ht * 7 / 10;
        F.Ligne("AC", date, piece, libelle, "X", boulangerie, true,
                {{"INT_ANA1", std::string("BOUL")}, {"INT_LIBANA", std::string("Boulangerie")}});
        F.Ligne("AC", date, piece, libelle, "X", ht - boulangerie, true,
                {{"INT_ANA1", std::string("PATIS")}, {"INT_LIBANA", std::string("Pâtisserie")}});
      }
      F.Ligne("AC", date, piece, libelle, "G445660", tva, true);
      F.EcrireTexte("3");
      achats.push_back({fournisseur.Compte, piece, ht + tva});
    }
    // Bank: last month's invoices settled during this month, and the month's bank charges.
    int jour = 2;
    for (const TFacture& f : ventesAPayer) {
      const TDateTime date = EncodeDate(2024, mois, std::min(jour++, 28));
      const std::string piece = Piece('B', ++numeroBanque);
      F.EcrireTexte("1");
      F.Ligne("BQ", date, piece, "Règlement " + f.Piece, "G512000", f.Ttc, true);
      F.Ligne("BQ", date, piece, "Règlement " + f.Piece, f.Compte, f.Ttc, false);
      F.EcrireTexte("3");
    }
    for (const TFacture& f : achatsAPayer) {
      const TDateTime date = EncodeDate(2024, mois, std::min(jour++, 28));
      const std::string piece = Piece('B', ++numeroBanque);
      F.EcrireTexte("1");
      F.Ligne("BQ", date, piece, "Paiement " + f.Piece, f.Compte, f.Ttc, true);
      F.Ligne("BQ", date, piece, "Paiement " + f.Piece, "G512000", f.Ttc, false);
      F.EcrireTexte("3");
    }
    const TDateTime finDeMois = EncodeDate(2024, mois, 28);
    const std::string piece = Piece('B', ++numeroBanque);
    F.EcrireTexte("1");
    const int64_t frais = hasard.Entre(1500, 4500);
    F.Ligne("BQ", finDeMois, piece, "Frais de tenue de compte", "G627000", frais, true);
    F.Ligne("BQ", finDeMois, piece, "Frais de tenue de compte", "G512000", frais, false);
    F.EcrireTexte("3");
    ventesAPayer = std::move(ventes);
    achatsAPayer = std::move(achats);
  }
}

// ---- The fixed-asset file (1DEMOim) ---------------------------------------------------------------------------

// A fixed-width record: blanks, each value put at its position counted in characters from 1 (the file holds
// one byte per character once in the OEM code page).
std::string EnregistrementIM(const std::vector<std::pair<size_t, std::string>>& Champs) {
  std::vector<std::string> caracteres;
  for (const auto& [position, valeur] : Champs) {
    size_t rang = position - 1;
    for (size_t octet = 0; octet < valeur.size(); ++rang) {
      const size_t debut = octet;
      utf8::Lire(valeur, octet);
      if (caracteres.size() <= rang) caracteres.resize(rang + 1, " ");
      caracteres[rang] = valeur.substr(debut, octet - debut);
    }
  }
  std::string ligne;
  for (const std::string& c : caracteres) ligne += c;
  return ligne;
}

// An amount of the fixed-asset file: twelve characters, the decimal comma, zeros on the left.
std::string MontantIM(int64_t Centimes) {
  const std::string texte = std::to_string(Centimes / 100) + "," + (Centimes % 100 < 10 ? "0" : "") +
                            std::to_string(Centimes % 100);
  return std::string(texte.size() < 12 ? 12 - texte.size() : 0, '0') + texte;
}

// An asset record, like the rest of the file, is read from the OEM code page.
struct TImmobilisation {
  std::string Numero, Compte, Regroupement, Section, Libelle, Fournisseur, Acquisition;
  int64_t Valeur, Tva;
  std::string Duree, Taux;
  int64_t Anterieurs;  // depreciation of the years before 2024
  std::string CompteAmortissement, Cession;  // the disposal date, or empty
  int64_t PrixCession;
  std::string Notes;  // read from the OEM code page
};

const std::vector<TImmobilisation> kImmobilisations = {
    {"FOUR01", "215400", "MAT", "BOUL", "Four de boulangerie 4 soles", "Bongard", "20220301", 2850000, 570000, "10",
     "10", 522500, "281540", "", 0, "Contrat d'entretien révisé en mars"},
    {"POUS01", "215400", "MAT", "BOUL", "Chambre de pousse", "Panimatic", "20190701", 620000, 124000, "05", "20",
     558000, "281540", "20240930", 40000, ""},
    {"VITR01", "215400", "MAT", "PATI", "Vitrine froide 2 m", "Frigo Pro", "20240502", 740000, 148000, "05", "20", 0,
     "281540", "", 0, ""},
    {"VEHI01", "218200", "TRAN", "MAGA", "Fourgon de livraison", "Renault Trucks", "20230401", 3200000, 640000, "05",
     "20", 480000, "281820", "", 0, ""},
    {"AGEN01", "218100", "AGEN", "MAGA", "Agencement du magasin", "Agencia Design", "20240215", 1800000, 360000, "10",
     "10", 0, "281810", "", 0, ""},
};

// Straight-line depreciation with the same plan in the economic and fiscal columns, in euros; the five
// disposal groups hold no date ("00000000") unless the asset was sold.
std::string EnregistrementImmobilisation(const TImmobilisation& I) {
  const std::string valeur = MontantIM(I.Valeur), anterieurs = MontantIM(I.Anterieurs),
                    nette = MontantIM(I.Valeur - I.Anterieurs);
  std::vector<std::pair<size_t, std::string>> champs = {
      {1, "1"}, {2, I.Numero}, {8, I.Compte}, {20, I.Regroupement}, {24, I.Section}, {28, I.Libelle},
      {58, I.Fournisseur}, {73, "000001"}, {80, I.Acquisition}, {88, I.Acquisition}, {96, valeur},
      {109, MontantIM(I.Tva)}, {125, "L"}, {126, valeur}, {139, I.Duree}, {141, I.Taux}, {145, anterieurs},
      {158, nette}, {171, "L"}, {172, valeur}, {185, I.Duree}, {187, I.Taux}, {191, anterieurs}, {204, nette},
      {217, I.Acquisition}, {225, valeur}, {238, I.CompteAmortissement}, {250, "681120"}, {262, "675000"},
      {274, "E"}};
  for (size_t groupe = 0; groupe < 5; ++groupe) {
    const size_t debut = 275 + 44 * groupe;
    if (groupe > 0 || I.Cession.empty()) {
      champs.push_back({debut, "00000000"});
      continue;
    }
    // Sold with its depreciation up to the sale, one unit, the price in euros.
    champs.insert(champs.end(), {{debut, I.Cession}, {debut + 8, "O"}, {debut + 9, MontantIM(I.PrixCession)},
                                 {debut + 24, "000001"}, {debut + 43, "E"}});
  }
  if (!I.Notes.empty()) champs.push_back({528, I.Notes});
  return EnregistrementIM(champs);
}

void EcrireFichierImmobilisations(const std::string& Fichier) {
  TExemple F(Fichier);
  EcrireDossier(F);
  // The parameters: the transfer journal and the allowance and disposal accounts.
  F.EcrireTexte(EnregistrementIM({{1, "2"}, {2, "OD"}, {8, "681110"}, {20, "681120"}, {41, "675100"}, {53, "675200"}}));
  const std::pair<const char*, const char*> regroupements[] = {
      {"MAT", "Matériel et outillage"}, {"TRAN", "Matériel de transport"}, {"AGEN", "Agencements"}};
  for (const auto& [code, libelle] : regroupements)
    F.EcrireTexte(EnregistrementIM({{1, "5"}, {2, "0"}, {3, code}, {7, libelle}}));
  const std::pair<const char*, const char*> sections[] = {
      {"BOUL", "Fournil"}, {"PATI", "Laboratoire pâtisserie"}, {"MAGA", "Magasin"}};
  for (const auto& [code, libelle] : sections)
    F.EcrireTexte(EnregistrementIM({{1, "5"}, {2, "1"}, {3, code}, {7, libelle}}));
  for (const TImmobilisation& i : kImmobilisations) F.EcrireTexte(EnregistrementImmobilisation(i));
  F.Fermer();
}

// ---- The third parties file (INTDOS.txt) ------------------------------------------------------------------------

// A line of fields separated by ";", the given ones set (numbered from 1), the others empty.
std::string LigneChamps(const std::map<int, std::string>& Champs, int Nombre) {
  std::string ligne;
  for (int n = 1; n <= Nombre; ++n) {
    if (n > 1) ligne += ';';
    const auto champ = Champs.find(n);
    if (champ != Champs.end()) ligne += champ->second;
  }
  return ligne;
}

// Two third parties the accounting file already brought (their rows are completed, their bank found again by
// its codes) and two new ones (their accounts are created); each has a second bank on a "#B" line.
void EcrireFichierTiers(const std::string& Fichier) {
  constexpr int kChamps = 71, kChampsBanque = 19;
  TExemple F(Fichier);
  F.EcrireTexte(LigneChamps({{1, "Cabinet"}, {2, "Dossier"}, {3, "Nom"}, {4, "Adresse"}, {5, "Complément"},
                             {6, "Code postal"}, {7, "Ville"}, {15, "Compte"}, {20, "SIRET"}, {21, "APE"},
                             {22, "Profession"}, {28, "Téléphone"}, {32, "TVA intracommunautaire"},
                             {33, "Banque"}, {34, "Guichet"}, {35, "N° de compte"}, {37, "Domiciliation"},
                             {38, "Règlement"}, {40, "E-mail"}, {46, "Catégorie"}, {48, "Pays"},
                             {49, "Libellé banque"}, {50, "IBAN"}, {51, "BIC"}, {68, "RUM"}, {69, "Date RUM"}},
                            kChamps));
  F.EcrireTexte(LigneChamps(
      {{1, "1"}, {2, "DEMO"}, {3, "Hôtel du Parc"}, {4, "8 quai Romain Rolland"}, {6, "69002"}, {7, "LYON"},
       {15, "HOTELPARC"}, {20, "41234567800021"}, {21, "5510Z"}, {22, "Hôtellerie"}, {28, "0478421212"},
       {32, "FR27412345678"}, {33, "30004"}, {34, "00003"}, {35, "12345678901"}, {37, "LYON"}, {38, "C"},
       {40, "compta@hotelduparc.fr"}, {48, "FR"}, {49, "Compte principal"}, {50, "FR7630004000031234567890143"},
       {51, "BNPAFRPPLYO"}, {71, "C"}},
      kChamps));
  F.EcrireTexte(LigneChamps({{1, "#B"}, {2, "10096"}, {3, "00510"}, {4, "00012345601"}, {6, "Compte événements"},
                             {7, "LYON TERREAUX"}, {9, "FR7610096005100001234560148"}, {10, "CMCIFRPPXXX"}},
                            kChampsBanque));
  F.EcrireTexte(LigneChamps(
      {{1, "1"}, {2, "DEMO"}, {3, "Moulin de la Vallée"}, {4, "Route de Reyrieux"}, {5, "Lieu-dit Les Îles"},
       {6, "01600"}, {7, "TRÉVOUX"}, {15, "MOULIN"}, {20, "38765432100018"}, {21, "1061A"}, {22, "Meunerie"},
       {28, "0474001122"}, {32, "FR55387654321"}, {33, "13807"}, {34, "00050"}, {35, "32112345678"},
       {37, "TRÉVOUX"}, {38, "L"}, {40, "commandes@moulin-vallee.fr"}, {46, "F"}, {48, "FR"},
       {49, "Compte principal"}, {50, "FR7613807000503211234567841"}, {51, "CCBPFRPPLYO"}, {71, "F"}},
      kChamps));
  F.EcrireTexte(LigneChamps({{1, "#B"}, {2, "17806"}, {3, "00107"}, {4, "00098765432"}, {6, "Crédit Agricole"},
                             {7, "BOURG-EN-BRESSE"}, {9, "FR7617806001070009876543253"}, {10, "AGRIFRPP878"}},
                            kChampsBanque));
  F.EcrireTexte(LigneChamps(
      {{1, "1"}, {2, "DEMO"}, {3, "Crèche Les Petits Loups"}, {4, "14 rue Pasteur"}, {6, "69007"}, {7, "LYON"},
       {15, "CRECHE"}, {20, "81234987600014"}, {21, "8891A"}, {22, "Accueil de jeunes enfants"},
       {28, "0437282930"}, {33, "42559"}, {34, "10000"}, {35, "08001234567"}, {37, "LYON GUILLOTIÈRE"},
       {38, "P"}, {40, "direction@petits-loups.fr"}, {48, "FR"}, {49, "Compte courant"},
       {50, "FR7642559100000800123456789"}, {51, "CCOPFRPPXXX"}, {68, "DEMO-CRECHE-001"},
       {69, "02/01/2024 09:00:00"}, {71, "C"}},
      kChamps));
  F.EcrireTexte(LigneChamps({{1, "#B"}, {2, "30002"}, {3, "00820"}, {4, "00000456789"}, {6, "Subventions"},
                             {7, "LYON JEAN MACÉ"}, {9, "FR7630002008200000045678935"}, {10, "CRLYFRPPXXX"}},
                            kChampsBanque));
  F.EcrireTexte(LigneChamps({{1, "1"}, {2, "DEMO"}, {3, "Sucrerie du Lyonnais"}, {4, "27 avenue Jean Jaurès"},
                             {6, "69200"}, {7, "VÉNISSIEUX"}, {15, "SUCRERIE"}, {20, "50123456700027"},
                             {21, "1081Z"}, {22, "Négoce de sucre"}, {28, "0478701234"}, {38, "T"},
                             {40, "ventes@sucrerie-lyonnais.fr"}, {46, "F"}, {48, "FR"}, {71, "F"}},
                            kChamps));
  F.EcrireTexte(LigneChamps({{1, "#B"}, {2, "30004"}, {3, "00828"}, {4, "00010987654"}, {6, "Compte principal"},
                             {7, "VÉNISSIEUX"}, {9, "FR7630004008280001098765412"}, {10, "BNPAFRPPLYO"}},
                            kChampsBanque));
  F.Fermer();
}

// ---- The recipients file (INTDEST.txt) -------------------------------------------------------------------------

// Written in the ANSI code page, lines ended by CR LF, as the firm's tax-return software exports it.
void EcrireFichierDestinataires(const std::string& Fichier) {
  const std::vector<std::map<int, std::string>> destinataires = {
      {{1, "BPAURA"}, {2, "Banque Populaire AURA"}, {3, "605520071"}, {4, "00012"}, {5, "4"},
       {6, "boulevard Eugène Deruelle"}, {8, "LYON"}, {9, "69003"}, {10, "BQE"}, {11, "France"}, {13, "16807"},
       {16, "0478956000"}, {18, "entreprises@bpaura.fr"}},
      {{1, "SIELYON3"}, {2, "SIE de Lyon 3e"}, {3, "130003915"}, {4, "00021"}, {5, "165"},
       {6, "rue Garibaldi"}, {7, "\"Cité administrative; bâtiment B\""}, {8, "LYON"}, {9, "69003"},
       {10, "SIE"}, {11, "France"}, {14, "EDI"}, {16, "0472614000"},
       {18, "sie.lyon-3@dgfip.finances.gouv.fr"}},
      {{1, "CGARHONE"}, {2, "Centre de gestion agréé Rhône"}, {3, "338912345"}, {4, "00036"}, {5, "58"},
       {6, "rue de Sèze"}, {8, "LYON"}, {9, "69006"}, {10, "OGA"}, {11, "France"}, {14, "EDI"},
       {16, "0478244050"}, {18, "contact@cga-rhone.fr"}, {19, "1.02.690"}},
  };
  std::ofstream flux(Fichier, std::ios::binary | std::ios::trunc);
  for (const auto& d : destinataires) flux << pagescode::VersANSI(LigneChamps(d, 19)) << "\r\n";
  flux.close();
  if (!flux) throw EInOutError("Impossible d'écrire le fichier \"" + Fichier + "\" !");
}

// ---- The invoicing export (FACTURES.TRS) ---------------------------------------------------------------------

// A fixed-width line of the export: blanks, each value put at its position counted in characters from 1 (one
// byte per character once in the ANSI code page).
std::string LigneTRS(const std::vector<std::pair<size_t, std::string>>& Champs) {
  std::string ligne;
  for (const auto& [position, valeur] : Champs) {
    const std::string octets = pagescode::VersANSI(valeur);
    if (ligne.size() < position - 1 + octets.size()) ligne.resize(position - 1 + octets.size(), ' ');
    ligne.replace(position - 1, octets.size(), octets);
  }
  return ligne;
}

// An amount of the export: hundredths, signed, on fifteen characters.
std::string MontantTRS(int64_t Centimes) {
  std::string chiffres = std::to_string(Centimes < 0 ? -Centimes : Centimes);
  chiffres.insert(0, (Centimes < 0 ? 14 : 15) - chiffres.size(), '0');
  return Centimes < 0 ? "-" + chiffres : chiffres;
}

// One invoice line of journal VT in December 2024; each invoice is its own batch ("LOT" and the invoice's
// number), so that each becomes its own entry.
std::vector<std::pair<size_t, std::string>> LigneFacture(const std::string& Compte, const std::string& Collectif,
                                                         char Sens, int64_t Centimes, const std::string& Libelle,
                                                         const std::string& Date, const std::string& Piece) {
  return {{1, "VT"},      {4, "LOT" + Piece.substr(Piece.size() - 3)}, {14, Compte}, {24, std::string(1, Sens)}, {25, MontantTRS(Centimes)},
          {41, Libelle},  {91, Date},     {109, Piece}, {183, Collectif}};
}

// Written in the ANSI code page, lines ended by CR LF, as the invoicing software exports it.
void EcrireFichierFacturation(const std::string& Fichier) {
  std::vector<std::vector<std::pair<size_t, std::string>>> lignes;
  // A new customer with its bank (direct debit), then its mandate ("#B") and its reminder address ("#M").
  lignes.push_back({{14, "MARIAGE"}, {143, "Famille Lefèvre"}, {183, "411000"}, {225, "8 rue des Tanneurs"},
                    {345, "69005"}, {355, "LYON"}, {395, "0478421212"}, {435, "LYON PRESQU'ILE"}, {515, "30004"},
                    {520, "00812"}, {525, "00012345678"}, {786, "FR7630004008120001234567843"}, {820, "BNPAFRPP"},
                    {831, "P"}, {832, "famille.lefevre@exemple.fr"}});
  lignes.push_back({{1, "#B"}, {3, "Compte joint Lefèvre"}, {53, "LYON PRESQU'ILE"}, {103, "8 rue des Tanneurs"},
                    {253, "69005"}, {258, "LYON"}, {308, "300040081200012345678"},
                    {332, "FR7630004008120001234567843"}, {366, "BNPAFRPP"}, {377, "RUM-CMARIAGE-01"},
                    {412, "20241201"}, {420, "20241220"}});
  lignes.push_back({{1, "#M"}, {3, "relances.lefevre@exemple.fr"}});
  // FT2412-101: the wedding's catering, due in January, paid by direct debit; the income line split on the
  // catering section by its first split slot.
  auto client = LigneFacture("MARIAGE", "411000", 'D', 180000, "Mariage Lefèvre - traiteur", "20241216", "FT2412-101");
  client.insert(client.end(), {{101, "20250115"}, {140, "PRE"}, {143, "Famille Lefèvre"},
                               {972, "6f1c2b9e-7d41-4e0a-9a55-2412101"}, {1008, "20241216"}});
  lignes.push_back(client);
  auto produit = LigneFacture("706000", "", 'C', 150000, "Mariage Lefèvre - traiteur", "20241216", "FT2412-101");
  produit.insert(produit.end(), {{1025, "TRAIT"}, {1095, MontantTRS(150000)}});
  lignes.push_back(produit);
  lignes.push_back(LigneFacture("445712", "", 'C', 30000, "Mariage Lefèvre - traiteur", "20241216", "FT2412-101"));
  // FT2412-102: a known customer, two due dates ("#E"), the section given by an analytic record ("#A").
  auto hotel = LigneFacture("HOTELPARC", "411000", 'D', 66000, "Buffet séminaire", "20241218", "FT2412-102");
  hotel.insert(hotel.end(), {{143, "Hôtel du Parc"}, {972, "6f1c2b9e-7d41-4e0a-9a55-2412102"}, {1008, "20241218"}});
  lignes.push_back(hotel);
  lignes.push_back({{1, "#E"}, {3, "20250117"}, {11, MontantTRS(33000)}, {26, "V"}});
  lignes.push_back({{1, "#E"}, {3, "20250217"}, {11, MontantTRS(33000)}, {26, "V"}});
  lignes.push_back(LigneFacture("706000", "", 'C', 55000, "Buffet séminaire", "20241218", "FT2412-102"));
  lignes.push_back({{1, "#A"}, {3, "TRAIT"}, {23, "Traiteur"}, {255, MontantTRS(55000)}});
  lignes.push_back(LigneFacture("445712", "", 'C', 11000, "Buffet séminaire", "20241218", "FT2412-102"));
  // FT2412-103: a credit note, its lines in the other direction.
  auto avoir = LigneFacture("BRASSERIE", "411000", 'C', 12000, "Avoir plateaux repas", "20241220", "FT2412-103");
  avoir.push_back({143, "Brasserie des Halles"});
  lignes.push_back(avoir);
  lignes.push_back(LigneFacture("706000", "", 'D', 10000, "Avoir plateaux repas", "20241220", "FT2412-103"));
  lignes.push_back(LigneFacture("445712", "", 'D', 2000, "Avoir plateaux repas", "20241220", "FT2412-103"));

  std::ofstream flux(Fichier, std::ios::binary | std::ios::trunc);
  for (const auto& l : lignes) flux << LigneTRS(l) << "\r\n";
  flux.close();
  if (!flux) throw EInOutError("Impossible d'écrire le fichier \"" + Fichier + "\" !");
}

// ---- The ASCII fixed-asset file (1DEMOIMMO.txt) ---------------------------------------------------------------

// The export of another fixed-asset program, fields separated by ";", ANSI code page, CR LF: the dossier's
// identity, a grouping, three assets (one whose number the IM file already gave, so numbered anew, with its
// disposal following it), a loan with its schedule, a leasing and a financial lease with theirs.
void EcrireFichierImmoASCII(const std::string& Fichier) {
  const std::vector<std::map<int, std::string>> lignes = {
      {{1, "01"}, {2, "DEMO"}, {3, "Boulangerie Démo"}, {4, "01/01/2024"}, {5, "31/12/2024"}, {6, "E"}, {7, "12"},
       {8, "rue de la République"}, {11, "69002"}, {12, "LYON"}, {13, "0478000000"},
       {15, "contact@boulangerie-demo.fr"}, {16, "1071C"}, {17, "123456789"}, {18, "00017"}, {21, "O"}},
      {{1, "06"}, {2, "INFO"}, {3, "Matériel informatique"}},
      {{1, "02"}, {2, "CAIS01"}, {3, "218300"}, {4, "281830"}, {7, "INFO"}, {8, "MAGA"}, {9, "FAUX"},
       {10, "Caisse enregistreuse tactile"}, {11, "Caisses Pro"}, {12, "1"}, {13, "12/02/2024"}, {14, "2400"},
       {16, "480"}, {17, "12/02/2024"}, {18, "L"}, {19, "3"}, {21, "33,33"}, {22, "2400"}, {24, "12/02/2024"},
       {25, "L"}, {26, "3"}, {27, "2400"}, {30, "33,33"}, {33, "E"}, {34, "1"},
       {47, "Garantie deux ans@Maintenance µ assistance comprises"}},
      // FOUR01 is already the deck oven of the IM file: this second oven gets a number of May 2024.
      {{1, "02"}, {2, "FOUR01"}, {3, "215400"}, {4, "281540"}, {7, "MAT"}, {8, "BOUL"},
       {10, "Four ventilé pâtisserie"}, {11, "Bongard"}, {13, "15/05/2024"}, {14, "9600"}, {16, "1920"},
       {17, "15/05/2024"}, {18, "L"}, {19, "8"}, {21, "12,5"}, {22, "9600"}, {24, "15/05/2024"}, {25, "L"},
       {26, "8"}, {27, "9600"}, {30, "12,5"}, {33, "E"}, {34, "1"}},
      {{1, "03"}, {2, "FOUR01"}, {3, "Q"}, {4, "20/12/2024"}, {5, "1"}, {7, "1500"}, {8, "E"}, {9, "1"}, {10, "E"}},
      {{1, "02"}, {2, "BATTEUR"}, {3, "215400"}, {4, "281540"}, {7, "MAT"}, {8, "PATI"}, {10, "Batteur 60 litres"},
       {13, "03/09/2024"}, {14, "4200"}, {18, "L"}, {19, "5"}, {21, "20"}, {22, "4200"}, {25, "L"}, {26, "5"},
       {27, "4200"}, {30, "20"}, {33, "E"}, {34, "1"}, {41, "FOUR01"}},
      // 9000 over 36 months at 3,9 % a year, constant payments: 9000 x 0,00325 / (1 - 1,00325^-36) = 265,32;
      // each payment's interest is the balance before it at 0,325 % (rounded to the cent).
      {{1, "E1"}, {2, "EMP2024"}, {3, "Financement du four ventilé"}, {4, "Banque Populaire AURA"}, {5, "EC"},
       {6, "164000"}, {8, "661100"}, {16, "9000"}, {17, "VC"}, {18, "M"}, {19, "36"}, {21, "15/05/2024"},
       {22, "15/06/2024"}, {23, "265,32"}, {24, "9000"}, {25, "15"}, {26, "3,9"}},
      {{1, "E4"}, {2, "15/06/2024"}, {3, "265,32"}, {4, "0,325"}, {5, "29,25"}},
      {{1, "E4"}, {2, "15/07/2024"}, {3, "265,32"}, {4, "0,325"}, {5, "28,48"}},
      {{1, "C1"}, {2, "CB-VEHI2"}, {3, "Second fourgon"}, {4, "DIAC Location"}, {5, "612200"}, {6, "401000"},
       {7, "01/10/2024"}, {8, "M"}, {9, "48"}, {10, "1"}, {11, "30/09/2028"}, {14, "20"}, {15, "V"},
       {16, "E"}, {17, "Fourgon Master"}, {18, "28000"}, {19, "280"}, {23, "620"}, {26, "01/10/2024"},
       {27, "01/11/2024"}, {30, "620"}},
      {{1, "C3"}, {2, "01/10/2024"}, {3, "01/10/2024"}, {4, "31/10/2024"}, {5, "620"}, {9, "124"}},
      {{1, "C3"}, {2, "01/11/2024"}, {3, "01/11/2024"}, {4, "30/11/2024"}, {5, "620"}, {9, "124"}},
      {{1, "L1"}, {2, "LF-CAFE"}, {3, "Machine à café du magasin"}, {4, "Grenke"}, {5, "612500"}, {8, "T"},
       {9, "20"}, {16, "E"}, {17, "Machine expresso 2 groupes"}, {18, "6500"}, {23, "390"}},
      {{1, "L2"}, {2, "Contrat d'entretien"}, {3, "615500"}, {4, "20"}, {5, "45"}},
  };
  std::ofstream flux(Fichier, std::ios::binary | std::ios::trunc);
  for (const auto& l : lignes) flux << pagescode::VersANSI(LigneChamps(l, l.rbegin()->first)) << "\r\n";
  flux.close();
  if (!flux) throw EInOutError("Impossible d'écrire le fichier \"" + Fichier + "\" !");
}

// ---- The generic interface files (CAISSE2024.csv, BALANCE2023.csv) ---------------------------------------------

// An amount in hundredths as a spreadsheet writes it: decimal comma, no thousands separator.
std::string MontantTableur(int64_t Centimes) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%lld,%02lld", static_cast<long long>(Centimes / 100),
                static_cast<long long>(Centimes % 100));
  return texte;
}

void EcrireTexteANSI(const std::string& Fichier, const std::vector<std::string>& Lignes) {
  std::ofstream flux(Fichier, std::ios::binary | std::ios::trunc);
  for (const std::string& l : Lignes) flux << pagescode::VersANSI(l) << "\r\n";
  flux.close();
  if (!flux) throw EInOutError("Impossible d'écrire le fichier \"" + Fichier + "\" !");
}

// The shop's till takings of December 2024 as its till software exports them for a spreadsheet (ANSI code
// page, ";" separated, a heading line): one entry per day in the sales journal, the till debited with the
// takings, the sales and the 5.5 % VAT credited. One line of the 15th is deliberately faulty: its credit
// holds the letter O where a zero belongs, and costs that line only.
void EcrireFichierCaisse(const std::string& Fichier) {
  std::vector<std::string> lignes = {"Journal;Date;Pièce;Compte;Libellé;Débit;Crédit"};
  for (int jour = 1; jour <= 31; ++jour) {
    const int64_t ttc = 60000 + (jour * 3719) % 25000;
    const int64_t ht = (ttc * 1000 + 527) / 1055;
    const std::string date = Format("%.2d/12/2024", jour), piece = Format("Z2412%.2d", jour);
    const std::string debut = "VT;" + date + ";" + piece + ";";
    lignes.push_back(debut + "530000;Caisse du " + date + ";" + MontantTableur(ttc) + ";0");
    lignes.push_back(debut + "707000;Ventes comptoir du " + date + ";0;" + MontantTableur(ht));
    lignes.push_back(debut + "445711;TVA 5,5 % du " + date + ";0;" + MontantTableur(ttc - ht));
    if (jour == 15) lignes.push_back(debut + "471000;Écart de caisse du " + date + ";0;1O,00");
  }
  EcrireTexteANSI(Fichier, lignes);
}

// The balance of the year before (2023) as the previous accountant's software exported it: account, title,
// debit, credit, a heading line. Taken over as archived balances of December 2023; the accounts the chart
// lacks (the oven's account and the result) are created.
void EcrireFichierBalance(const std::string& Fichier) {
  const std::vector<std::pair<std::string, int64_t>> soldes = {  // debit positive, credit negative
      {"101000;Capital social", -1500000}, {"215400;Matériel de fournil", 2480000}, {"401000;Fournisseurs", -312040},
      {"411000;Clients", 245000},         {"445711;TVA collectée 5,5 %", -98320}, {"512000;Banque Populaire", 1435020},
      {"601000;Achats de farines", 6123000}, {"601100;Achats de produits laitiers", 2214560},
      {"613200;Loyer du fournil", 1440000},  {"627000;Frais bancaires", 32890},
      {"706000;Prestations traiteur", -1845600}, {"707000;Ventes de pain et pâtisserie", -9856000}};
  std::vector<std::string> lignes = {"Compte;Intitulé;Débit;Crédit"};
  int64_t total = 0;
  for (const auto& [compte, solde] : soldes) {
    total += solde;
    lignes.push_back(compte + ";" + (solde > 0 ? MontantTableur(solde) : "0,00") + ";" +
                     (solde < 0 ? MontantTableur(-solde) : "0,00"));
  }
  // The year's result balances the list.
  lignes.push_back("120000;Résultat de l'exercice;" + (total < 0 ? MontantTableur(-total) : std::string("0,00")) + ";" +
                   (total > 0 ? MontantTableur(total) : std::string("0,00")));
  EcrireTexteANSI(Fichier, lignes);
}

// The bank account of the dossier (its bank record in 1DEMOin) as the statements name it.
const char* const kEtab = "16807";
const char* const kGuichet = "00100";
const char* const kCompteBancaire = "12345678901";

struct TOperationBancaire {
  int Jour;
  std::string Libelle;
  int64_t Centimes;  // credit positive, debit negative
};

// A CFONB 120 amount on 14 characters, two implied decimals, the sign carried by the last character.
std::string MontantCFONB(int64_t Centimes) {
  const char* positifs = "{ABCDEFGHI";
  const char* negatifs = "}JKLMNOPQR";
  const int64_t a = Centimes < 0 ? -Centimes : Centimes;
  return Format("%013lld", static_cast<long long>(a / 10)) + (Centimes < 0 ? negatifs : positifs)[a % 10];
}

// One CFONB 120 record of the dossier's account: "01" old balance, "04" operation, "07" new balance.
std::string EnregistrementCFONB(const std::string& Code, const std::string& Date, int64_t Centimes,
                                const std::string& Libelle = "", int Numero = 0) {
  std::string r(120, ' ');
  r.replace(0, 2, Code);
  r.replace(2, 5, kEtab);
  r.replace(11, 5, kGuichet);
  r.replace(16, 3, "EUR");
  r.replace(19, 1, "2");
  r.replace(21, 11, kCompteBancaire);
  r.replace(34, 6, Date);
  if (Code == "04") {
    r.replace(32, 2, "05");
    r.replace(42, 6, Date);
    std::string libelle = Libelle;
    libelle.resize(31, ' ');
    r.replace(48, 31, libelle);
    r.replace(81, 7, Format("%07d", Numero));
  }
  r.replace(90, 14, MontantCFONB(Centimes));
  return r;
}

// January 2024's statement of the dossier's account in CFONB 120 (ASCII): the old balance, five operations
// (two of them bank charges, which the demo's allocation rule takes), the new balance.
void EcrireReleveCFONB(const std::string& Fichier) {
  const int64_t ancien = 1200000;
  const std::vector<TOperationBancaire> operations = {{2, "VIR HOTEL DU PARC", 125040},
                                                      {5, "PRLV EDF", -18420},
                                                      {15, "FRAIS TENUE DE COMPTE", -2350},
                                                      {20, "CB METRO LYON", -31275},
                                                      {31, "COMMISSION FRAIS CB", -890}};
  std::vector<std::string> lignes = {EnregistrementCFONB("01", "010124", ancien)};
  int64_t solde = ancien;
  int numero = 0;
  for (const TOperationBancaire& o : operations) {
    lignes.push_back(EnregistrementCFONB("04", Format("%.2d0124", o.Jour), o.Centimes, o.Libelle, ++numero));
    solde += o.Centimes;
  }
  lignes.push_back(EnregistrementCFONB("07", "310124", solde));
  EcrireTexteANSI(Fichier, lignes);
}

// February 2024's statement of the same account as the bank's web site exports it in OFX (SGML form, ASCII):
// four transactions, one of them the bank charges, and the ledger balance at the end of the month.
void EcrireReleveOFX(const std::string& Fichier) {
  const int64_t ancien = 1272105;  // January's new balance
  const std::vector<TOperationBancaire> operations = {{3, "VIR BRASSERIE DES HALLES", 98000},
                                                      {10, "PRLV ORANGE", -4560},
                                                      {28, "FRAIS TENUE DE COMPTE", -2350},
                                                      {28, "CB METRO LYON", -41030}};
  auto montant = [](int64_t c) {
    return Format("%s%lld.%02lld", c < 0 ? "-" : "", static_cast<long long>((c < 0 ? -c : c) / 100),
                  static_cast<long long>((c < 0 ? -c : c) % 100));
  };
  std::vector<std::string> lignes = {"OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "CHARSET:1252", "",
                                     "<OFX>", "<BANKMSGSRSV1>", "<STMTTRNRS>", "<STMTRS>", "<CURDEF>EUR",
                                     "<BANKACCTFROM>", std::string("<BANKID>") + kEtab,
                                     std::string("<BRANCHID>") + kGuichet, std::string("<ACCTID>") + kCompteBancaire,
                                     "<ACCTTYPE>CHECKING", "</BANKACCTFROM>", "<BANKTRANLIST>", "<DTSTART>20240201",
                                     "<DTEND>20240229"};
  int64_t solde = ancien;
  int numero = 0;
  for (const TOperationBancaire& o : operations) {
    lignes.insert(lignes.end(), {"<STMTTRN>", std::string("<TRNTYPE>") + (o.Centimes < 0 ? "DEBIT" : "CREDIT"),
                                 Format("<DTPOSTED>202402%.2d", o.Jour), "<TRNAMT>" + montant(o.Centimes),
                                 Format("<FITID>2024020%d", ++numero), "<NAME>" + o.Libelle, "</STMTTRN>"});
    solde += o.Centimes;
  }
  lignes.insert(lignes.end(), {"</BANKTRANLIST>", "<LEDGERBAL>", "<BALAMT>" + montant(solde), "<DTASOF>20240229",
                               "</LEDGERBAL>", "</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"});
  EcrireTexteANSI(Fichier, lignes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Utilisation : kel_generer_exemple <répertoire des exemples>\n");
    return 1;
  }
  try {
    const std::string repertoire = std::string(argv[1]) + "/";
    TExemple fichier(repertoire + "1DEMOin");
    EcrireReferentiel(fichier);
    EcrireEcritures(fichier);
    fichier.Fermer();
    EcrireFichierImmobilisations(repertoire + "1DEMOim");
    EcrireFichierTiers(repertoire + "INTDOS.txt");
    EcrireFichierDestinataires(repertoire + "INTDEST.txt");
    EcrireFichierFacturation(repertoire + "FACTURES.TRS");
    EcrireFichierImmoASCII(repertoire + "1DEMOIMMO.txt");
    EcrireFichierCaisse(repertoire + "CAISSE2024.csv");
    EcrireFichierBalance(repertoire + "BALANCE2023.csv");
    EcrireReleveCFONB(repertoire + "RELEVE202401.cfonb");
    EcrireReleveOFX(repertoire + "RELEVE202402.ofx");
    demo::EcrireMiseEnPagePlaquette(repertoire + "PLAQUETTE_DEMO.vre");
    demo::EcrireMiseEnPageLiasse(repertoire + "2052-1.VRE");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel_generer_exemple : %s\n", MessageException(e).c_str());
    return 1;
  }
  return 0;
}
