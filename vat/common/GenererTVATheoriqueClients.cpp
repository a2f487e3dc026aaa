// The cash-basis customer analysis of the theoretical VAT control: per customer and VAT code, what was invoiced
// and settled (receipt breakdowns, treasury entries, transfers to doubtful receivables or bills), and what is
// set aside, into the customer table (see GenererTVATheorique.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/GenererTVATheoriqueInternes.h"
#include "vat/common/OutilsTVA.h"
#include "vat/common/OutilsTVAInternes.h"

namespace kel {

namespace {

using TDonnees = TGenererTVATheorique::TDonnees;

// A null amount reads as zero, so the additions and the comparisons with Currency() below need no
// null test.
Currency MontantLu(const TField& F) { return F.IsNull() ? Currency() : F.AsCurrency(); }
bool BooleenLu(const TField& F) { return !F.IsNull() && F.AsBoolean(); }

// LE_DEB_ORG when not 0, else minus LE_CRE_ORG.
Currency MontantLigne(const TLigneEcritureClient& L) { return L.DebOrg != Currency() ? L.DebOrg : -L.CreOrg; }

// Lettered without a partial lettering; a line of the ledger lettered with the next exercise counts as open.
bool EstLettree(const TLigneEcritureClient& L, bool Archivee) {
  // A line carrying a complete lettering and LettreNP1 is open when read from the ledger but
  // settled when read from the archive. Callers therefore pass Archivee according to the table the
  // line came from, not according to the entry's date.
  return !L.Lettrage.empty() && !L.LettragePartiel && (Archivee || !L.LettreNP1);
}

bool EstClient(const std::string& Compte) { return !Compte.empty() && Compte[0] == 'C'; }

// The key of an archived or opening line: label part, "£¤", debit, "£¤", credit.
std::string CleANouveau(const std::string& Libelle, Currency Debit, Currency Credit) {
  // The amounts are part of the key, so two lines sharing a label stay distinct when one is 120
  // and the other 80. The opening lines and the archived lines both go through this function; a
  // change of separator or amount format must stay common to both or no key would match.
  return Libelle + "£¤" + CurrToStr(Debit) + "£¤" + CurrToStr(Credit);
}

// The first 50 characters (code points) of a text.
std::string Debut50(const std::string& Texte) {
  size_t n = 0, i = 0;
  while (i < Texte.size() && n < 50) {
    const unsigned char c = static_cast<unsigned char>(Texte[i]);
    // The lead byte gives the length of the UTF-8 sequence: "é" moves i by two bytes and counts as
    // one character. Cutting by bytes would split accented letters and shorten the label, and the
    // comparison with the opening line would fail.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++n;
  }
  // The last sequence may claim more bytes than the text holds, so i is capped at the size.
  return Texte.substr(0, std::min(i, Texte.size()));
}

// The classification of an entry.
struct TClassement {
  // 0: at most one code and type among the revenue lines; 1: several, with one customer at most;
  // 2: several, with several customers; 3: journal of nature 3; 4: transfer to a 416 account; 5:
  // journal of nature 4 without such a transfer; 6: opening entry. ComptabiliserSelonType has a
  // case for 0 to 5; type 6 is dealt with by its callers.
  int32_t Type = 0;
  std::string CodeP;  // the code of the first revenue line
  std::string TypeQ;  // the VAT type of its account
};

}  // namespace

// ---- Memory tables ---------------------------------------------------------------------------------------------------

void TDonnees::ChargerTablesMemoire() {
  // The later steps use these tables up: PrendreTransfert removes rows from Transferts, and
  // EtapeDouteux rewrites rows of Encaissements. A new run must therefore reload them instead of
  // going on with what the last one left.
  Ecritures.clear();
  ANouveaux.clear();
  ComptesLies.clear();
  Transferts.clear();
  Encaissements.clear();

  AttenteInitialisation.SetTexte("Chargement des autres comptes HT...");
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE, ACH_CPT_CODE FROM AUTRE_COMPTE_HT WHERE CPT_CODE >= \"C\" AND CPT_CODE <= "
                       "\"Czzzzzzzzzzzz\" ORDER BY CPT_CODE, ACH_FREQUENCE DESC, ACH_CPT_CODE");
    int n = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      AttenteInitialisation.SetPosition(++n);
      // try_emplace keeps the first row of a customer and ignores the following ones, so the sort
      // decides: the highest ACH_FREQUENCE wins, then the lowest ACH_CPT_CODE. With 701 at
      // frequency 2 and 706 at frequency 5, the customer is linked to 706.
      ComptesLies.try_emplace(q->Fields()[0]->AsString(), q->Fields()[1]->AsString());
    }
  }
  AttenteInitialisation.SetTexte("Chargement de la TVA sur encaissement...");
  {
    // The ledger line's debit, credit and lettering are repeated on each of its breakdown rows.
    // They must be taken once per LE_CODE and not summed over the rows, which is how
    // EtapeEncaissements uses CreOrg.
    std::string requete =
        "SELECT LIGNE_ECRITURE.LE_CODE, LIGNE_TVA_ENCAISSEMENT.LTE_MT, LIGNE_TVA_ENCAISSEMENT.TVA_CODE, "
        "LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG, "
        "LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LET_PARTIEL FROM ";
    // With a limit date, the receipts run from the start of the exercise holding that date up to
    // the date itself, its time part dropped by floor. Without one, no date condition is set.
    if (DateLimite != 0) {
      requete += "(LIGNE_TVA_ENCAISSEMENT INNER JOIN LIGNE_ECRITURE ON LIGNE_TVA_ENCAISSEMENT.LE_CODE = "
                 "LIGNE_ECRITURE.LE_CODE) INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE WHERE "
                 "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR) BETWEEN " +
                 KELValSQLJet::Instance().LaDate(DebutExerciceDeDate(DateLimite)) + " AND " +
                 KELValSQLJet::Instance().LaDate(std::floor(DateLimite));
    } else {
      requete += "LIGNE_TVA_ENCAISSEMENT INNER JOIN LIGNE_ECRITURE ON LIGNE_TVA_ENCAISSEMENT.LE_CODE = LIGNE_ECRITURE.LE_CODE";
    }
    // EtapeEncaissements takes neighbouring rows with the same LE_CODE as one receipt line, so
    // this sort must keep LE_CODE first.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", requete + " ORDER BY LIGNE_ECRITURE.LE_CODE, LIGNE_TVA_ENCAISSEMENT.LTE_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneEncaissement e;
      e.LeCode = q->Fields()[0]->AsInteger();
      e.Montant = MontantLu(*q->Fields()[1]);
      e.CodeTVA = q->Fields()[2]->AsString();
      e.Compte = q->Fields()[3]->AsString();
      e.EcrCode = q->Fields()[4]->AsInteger();
      e.DebOrg = MontantLu(*q->Fields()[5]);
      e.CreOrg = MontantLu(*q->Fields()[6]);
      e.Lettrage = Trim(q->Fields()[7]->AsString());
      e.LettragePartiel = BooleenLu(*q->Fields()[8]);
      Encaissements.push_back(std::move(e));
    }
  }
  AttenteInitialisation.SetTexte("Chargement des écritures de comptes...");
  {
    // The inner query picks the entries having a 416 or 413 line, the outer one returns their
    // complete lines. The descending account order brings the customer accounts, which begin with
    // "C", before 416 and 413, so the customer rows are already in Transferts when the mirror
    // lines look for them.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT ECR_CODE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE IN (SELECT ECR_CODE "
        "FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE \"416*\" OR CPT_CODE LIKE \"413*\") ORDER BY CPT_CODE DESC, ECR_CODE, "
        "LE_ORDRE");
    int n = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      AttenteInitialisation.SetPosition(++n);
      const std::string compte = q->Fields()[1]->AsString();
      const Currency debit = MontantLu(*q->Fields()[2]), credit = MontantLu(*q->Fields()[3]);
      if (EstClient(compte)) {
        Transferts.push_back(TLigneTransfert{q->Fields()[0]->AsInteger(), compte, debit, credit, std::string(),
                                             Trim(q->Fields()[4]->AsString())});
      } else if (compte.rfind("416", 0) == 0 || compte.rfind("413", 0) == 0) {
        // The customer line it mirrors: a free one first, among equals.
        TLigneTransfert* choisie = nullptr;
        for (TLigneTransfert& t : Transferts) {
          // The sides are crossed: a transfer credits the customer and debits the 416 or 413
          // account, so a customer line with credit 120 pairs with a 416 line with debit 120.
          if (t.Debit != credit || t.Credit != debit) continue;
          if (t.CompteTransfert.empty()) {
            choisie = &t;
            break;
          }
          if (choisie == nullptr) choisie = &t;
        }
        if (choisie != nullptr) choisie->CompteTransfert = compte;
      }
    }
    // Customer lines that found no 416 or 413 counterpart are dropped, which guarantees a
    // non-empty CompteTransfert to PrendreTransfert and EtapeDouteux.
    std::erase_if(Transferts, [](const TLigneTransfert& t) { return t.CompteTransfert.empty(); });
  }
}

// Fills Ecritures with the ledger lines meeting ConditionMois, then ANouveaux with the archived
// entries that the month's opening lines refer to. ConditionMois is SQL put straight after WHERE,
// so it must name the columns of ECRITURE or LIGNE_ECRITURE. LignesMois serves just to find the
// opening lines.
void TDonnees::ChargerEcrituresMois(const std::string& ConditionMois, const std::vector<TLigneAnalyse>& LignesMois) {
  AttenteRecupEcritures.SurTraitement = [&](TAttente*) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE, LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.LE_DEB_ORG, "
        "LIGNE_ECRITURE.LE_CRE_ORG, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LETP1, "
        "LIGNE_ECRITURE.TVA_CODE, ECRITURE.JNL_CODE, LIGNE_ECRITURE.LE_LET_PARTIEL, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, "
        "LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_LIB, ECRITURE.ECR_REF FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
        "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " +
            ConditionMois + " ORDER BY ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE",
        true, true, true);
    // Lines are stored in LE_ORDRE order within their entry. Classer and TauxEcriture rely on it:
    // they take the journal and the date from the first line.
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneEcritureClient l;
      l.EcrCode = q->Fields()[0]->AsInteger();
      l.Ordre = q->Fields()[1]->AsInteger();
      l.LeCode = q->Fields()[2]->AsInteger();
      l.DebOrg = MontantLu(*q->Fields()[3]);
      l.CreOrg = MontantLu(*q->Fields()[4]);
      l.Compte = q->Fields()[5]->AsString();
      l.Lettrage = Trim(q->Fields()[6]->AsString());
      l.LettreNP1 = BooleenLu(*q->Fields()[7]);
      l.CodeTVA = Trim(q->Fields()[8]->AsString());
      l.Journal = q->Fields()[9]->AsString();
      l.LettragePartiel = BooleenLu(*q->Fields()[10]);
      l.Annee = q->Fields()[11]->AsInteger();
      l.Mois = q->Fields()[12]->AsInteger();
      l.Jour = q->Fields()[13]->AsInteger();
      l.Libelle = q->Fields()[14]->AsString();
      l.Reference = q->Fields()[15]->AsString();
      Ecritures[l.EcrCode].push_back(std::move(l));
    }
  };
  AttenteRecupEcritures.Executer();
  // The handler captures this method's parameters by reference, so it is detached before they go
  // out of scope.
  AttenteRecupEcritures.SurTraitement = nullptr;

  AttenteRecupANouveaux.SurTraitement = [&](TAttente*) {
    // 1. The keys of the month's opening lines, each once.
    std::vector<std::string> cles;
    for (const TLigneAnalyse& l : LignesMois) {
      // Nature 0 marks the journal of the opening entries, the same test by which Classer gives
      // type 6.
      if (l.JnlNature != 0) continue;
      const std::string cle = CleANouveau(l.Libelle, l.DebOrg, l.CreOrg);
      if (std::find(cles.begin(), cles.end(), cle) == cles.end()) cles.push_back(cle);
    }
    if (cles.empty()) return;
    // 2. The dates and journals they name.
    TDateTime premiere = 0, derniere = 0;
    std::set<std::string> journaux;
    std::vector<std::string> restantes;
    for (const std::string& cle : cles) {
      int32_t j = 0, m = 0, a = 0;
      std::string journal, libelle;
      // The key begins with the label, which is expected to name the original entry's date and
      // journal; the debit and credit behind it do not matter here.
      DecomposerLibelleANouveau(cle, j, m, a, journal, libelle);
      TDateTime date = 0;
      if (!TryEncodeDate(a, m, j, date)) {
        // A label that yields no valid date cannot be searched for in the archive. Its key is
        // reported as error 2 and left out of restantes, and the other keys go on.
        AjouterErreur(TGenererTVATheorique::ErreurANouveau, "0", "",
                      Format("L'écriture d'à nouveau \"%s\" n'a pas été prise en compte car le libellé ne contient pas "
                             "les informations de l'écriture originale",
                             cle));
        continue;
      }
      // The span is widened to cover the dates of the remaining keys, so that one query serves
      // them together. It also brings back unrelated entries lying between the two ends; the key
      // comparison in step 4 discards them.
      if (premiere == 0 || date < premiere) premiere = date;
      if (date > derniere) derniere = date;
      if (NatureJournal(journal) != -1) journaux.insert(journal);
      restantes.push_back(cle);
    }
    // An empty journal list would produce "IN ()", which is not valid SQL, so the search stops
    // here.
    if (journaux.empty() || restantes.empty()) return;
    // 3. The archived lines of those journals and dates, entry by entry.
    std::string liste;
    for (const std::string& j : journaux) liste += (liste.empty() ? "" : ", ") + LitteralTVA(j);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT HISTO_ECRITURE.HE_CODE, HISTO_LIGNE_ECRITURE.HLE_ORDRE, HISTO_ECRITURE.JNL_CODE, HISTO_LIGNE_ECRITURE.HLE_LIB, "
        "HISTO_LIGNE_ECRITURE.HLE_DEB_ORG, HISTO_LIGNE_ECRITURE.HLE_CRE_ORG, HISTO_LIGNE_ECRITURE.CPT_CODE, "
        "HISTO_LIGNE_ECRITURE.TVA_CODE, HISTO_LIGNE_ECRITURE.HLE_LET, HISTO_LIGNE_ECRITURE.HLE_CODE, "
        "HISTO_LIGNE_ECRITURE.HLE_LET_PARTIEL, HISTO_LIGNE_ECRITURE.HLE_LETP1, HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.HE_MOIS, "
        "HISTO_LIGNE_ECRITURE.HLE_JOUR FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
        "HISTO_LIGNE_ECRITURE.HE_CODE WHERE HISTO_ECRITURE.JNL_CODE IN (" +
            liste + ") AND DATESERIAL(HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.HE_MOIS, HISTO_LIGNE_ECRITURE.HLE_JOUR) BETWEEN " +
            KELValSQLJet::Instance().LaDate(premiere) + " AND " + KELValSQLJet::Instance().LaDate(derniere) +
            " ORDER BY HISTO_ECRITURE.HE_CODE, HISTO_LIGNE_ECRITURE.HLE_ORDRE");
    std::vector<std::vector<TLigneEcritureClient>> archivees;
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneEcritureClient l;
      l.EcrCode = q->Fields()[0]->AsInteger();
      l.Ordre = q->Fields()[1]->AsInteger();
      l.Journal = q->Fields()[2]->AsString();
      l.Libelle = q->Fields()[3]->AsString();
      l.DebOrg = MontantLu(*q->Fields()[4]);
      l.CreOrg = MontantLu(*q->Fields()[5]);
      l.Compte = q->Fields()[6]->AsString();
      l.CodeTVA = Trim(q->Fields()[7]->AsString());
      l.Lettrage = Trim(q->Fields()[8]->AsString());
      l.LeCode = q->Fields()[9]->AsInteger();
      l.LettragePartiel = BooleenLu(*q->Fields()[10]);
      l.LettreNP1 = BooleenLu(*q->Fields()[11]);
      l.Annee = q->Fields()[12]->AsInteger();
      l.Mois = q->Fields()[13]->AsInteger();
      l.Jour = q->Fields()[14]->AsInteger();
      // A change of HE_CODE opens a new group, which is right only because the query sorts by
      // HE_CODE first. A group receives its first line at once, so front() always has a line to
      // read.
      if (archivees.empty() || archivees.back().front().EcrCode != l.EcrCode) archivees.emplace_back();
      archivees.back().push_back(std::move(l));
    }
    // 4. The archived entries whose line carries a remaining key join the opening table, the key then used.
    for (const std::vector<TLigneEcritureClient>& ecriture : archivees) {
      if (restantes.empty()) break;
      for (const TLigneEcritureClient& l : ecriture) {
        TDateTime date = 0;
        if (!TryEncodeDate(l.Annee, l.Mois, l.Jour, date)) continue;
        // Rebuilds the label an opening line would carry for this archived line: date, " -",
        // journal, "- ", then the original label, cut to 50 characters and trimmed. The spaces and
        // dashes count, since the comparison is exact.
        const std::string libelle = Trim(Debut50(DateToStr(date) + " -" + l.Journal + "- " + l.Libelle));
        const auto cle = std::find(restantes.begin(), restantes.end(), CleANouveau(libelle, l.DebOrg, l.CreOrg));
        if (cle == restantes.end()) continue;
        std::vector<TLigneEcritureClient>& copie = ANouveaux[l.EcrCode];
        // The whole entry is copied and not just the matching line, because Classer needs its
        // revenue lines to find the VAT codes. AnCode receives the rebuilt label on every line,
        // and EtapeANouveaux finds the entry again by that label and the amounts.
        copie = ecriture;
        for (TLigneEcritureClient& c : copie) {
          c.AnCode = libelle;
          c.Reference.clear();
          c.Libelle.clear();
        }
        // A key serves once: when two archived entries carry the same label and amounts, the one
        // with the lower HE_CODE takes it. The erase invalidates the iterator, so the loop over
        // the lines is left right after.
        restantes.erase(cle);
        break;
      }
    }
  };
  AttenteRecupANouveaux.Executer();
  AttenteRecupANouveaux.SurTraitement = nullptr;
}

// ---- The customer table ------------------------------------------------------------------------------------------------

TLigneClient* TDonnees::LigneClient(const TCleTVATheorique& Cle) {
  const auto it = Client.find(Cle);
  return it == Client.end() ? nullptr : &it->second;
}

// Returns the row of the key, made empty when absent and left untouched when present.
// LignesClientParEcriture counts the rows of an entry and must follow Client exactly, since
// TraiterLigneClient uses it to know whether an entry has been dealt with. Rows are therefore to
// be added and removed through these methods.
TLigneClient& TDonnees::AjouterLigneClient(const TCleTVATheorique& Cle) {
  auto [it, nouvelle] = Client.try_emplace(Cle);
  if (nouvelle) ++LignesClientParEcriture[Cle.Ecriture];
  return it->second;
}

// Cle is read again after the erase, so it must not be a reference to the key held inside Client;
// callers pass a temporary or a copy. An unknown key changes nothing, and the counter disappears
// with the entry's last row.
void TDonnees::SupprimerLigneClient(const TCleTVATheorique& Cle) {
  if (Client.erase(Cle) != 0 && --LignesClientParEcriture[Cle.Ecriture] == 0) LignesClientParEcriture.erase(Cle.Ecriture);
}

void TDonnees::SupprimerLignesClient(int32_t Ecriture) {
  std::erase_if(Client, [&](const auto& p) { return p.first.Ecriture == Ecriture; });
  LignesClientParEcriture.erase(Ecriture);
}

// Returns the debit and credit of the account in the balance table, or nothing when the table is
// not open or has no such account. The absence is cached in Balances too, so an account is looked
// up once until that cache is emptied.
std::optional<std::pair<Currency, Currency>> TDonnees::Balance(const std::string& Compte) {
  const auto trouve = Balances.find(Compte);
  if (trouve != Balances.end()) return trouve->second;
  std::optional<std::pair<Currency, Currency>> valeur;
  TKELTable* balance = DataModuleBDDCompta().TableBALANCEBrute();
  if (balance != nullptr && balance->Active()) {
    const Variant code = balance->Lookup("CPT_CODE", {Variant(Compte)}, "CPT_CODE");
    // The code found is compared with the one asked for, so a row that the lookup accepts under a
    // different spelling is not taken.
    if (!code.EstNull() && TexteVariant(code) == Compte) {
      const auto lire = [&](const char* Champ) { return MontantVariant(balance->Lookup("CPT_CODE", {Variant(Compte)}, Champ)); };
      valeur = std::make_pair(lire("BAL_DEB_N_REV"), lire("BAL_CRE_N_REV"));
    }
  }
  return Balances.emplace(Compte, valeur).first->second;
}

// An account without a known balance counts as not settled and stays in the analysis. An account
// at 500 debit and 500 credit is settled, and the recording methods then write nothing for it.
bool TDonnees::CompteSolde(const std::string& Compte) {
  const auto b = Balance(Compte);
  return b && b->first == b->second;
}

// The rate is that of the date of the entry's first line, not of the line being valued.
// ANouveauEnCours chooses the table, because ledger and archive entry codes are looked up
// separately. An empty code, an unknown entry or an invalid date gives 0.
double TDonnees::TauxEcriture(const std::string& Code, int32_t Ecriture) const {
  if (Code.empty()) return 0;
  const auto& table = ANouveauEnCours ? ANouveaux : Ecritures;
  const auto e = table.find(Ecriture);
  if (e == table.end() || e->second.empty()) return 0;
  const TLigneEcritureClient& premiere = e->second.front();
  TDateTime date = 0;
  if (!TryEncodeDate(premiere.Annee, premiere.Mois, premiere.Jour, date)) return 0;
  Currency taux;
  LireTauxTVA(Code, taux, date);
  return taux.EnDouble();
}

// The path by which coded and treasury amounts enter the customer table. An amount without a code
// goes to the set-aside rows unless it is a treasury payment, whose code is found later by
// EtapeTresorerie. Amounts are signed: invoices add, settlements come in negative, and what
// remains in the two columns is the open part.
void TDonnees::Comptabiliser(const std::string& Code, const std::string& Compte, const std::string& Lettrage,
                             bool Tresorerie, int32_t Ecriture, Currency MontantDebit, Currency MontantEncaiss) {
  if (Code.empty() && !Tresorerie) {
    MettreDeCote(Compte, Ecriture, MontantEncaiss != Currency() ? MontantEncaiss : MontantDebit);
    return;
  }
  if (CompteSolde(Compte)) return;
  const TCleTVATheorique cle{Code, Compte, Ecriture};
  // A second amount on the same code, account and entry is added to the row, which keeps the
  // Tresorerie flag, the lettering and the rate of the first one. An invoice of 120 followed by 30
  // on the same key gives one row of 150.
  if (TLigneClient* ligne = LigneClient(cle)) {
    ligne->Encaiss += MontantEncaiss;
    ligne->Debit += MontantDebit;
    return;
  }
  TLigneClient& nouvelle = AjouterLigneClient(cle);
  nouvelle.Encaiss = MontantEncaiss;
  nouvelle.Debit = MontantDebit;
  nouvelle.Tresorerie = Tresorerie;
  nouvelle.Lettrage = Lettrage;
  nouvelle.Taux = TauxEcriture(Code, Ecriture);
}

void TDonnees::MettreDeCote(const std::string& Compte, int32_t Ecriture, Currency Valeur) {
  // When the whole account is already set aside, under entry 0, its balance includes this entry,
  // and adding the amount would count it twice.
  if (CompteSolde(Compte) || LigneClient({CodeCompteIgnore, Compte, 0}) != nullptr) return;
  AjouterLigneClient({CodeEcritureIgnoree, Compte, Ecriture}).SoldeIgnore += Valeur;
}

// Sets the account's whole balance aside in one row: 1200 debit and 1000 credit give 200. The row
// is kept under entry 0 because it belongs to no single entry; its presence is what makes later
// calls, and MettreDeCote, do nothing for this account.
void TDonnees::MettreCompteDeCote(const std::string& Compte) {
  const auto b = Balance(Compte);
  if (!b || b->first == b->second || LigneClient({CodeCompteIgnore, Compte, 0}) != nullptr) return;
  AjouterLigneClient({CodeCompteIgnore, Compte, 0}).SoldeIgnore = b->first - b->second;
}

// Chooses the revenue account that gives a customer its VAT code when the entry does not: first
// the account linked in the chart, then the most frequent one of ComptesLies, else an empty
// string. Each of the three outcomes is reported as error 3, so the user can see which account was
// used; a customer missing from the chart returns empty without a report.
std::string TDonnees::CompteReference(const std::string& Client) {
  const TCompteAnalyse& c = Compte(Client);
  if (!c.Existe) return std::string();
  if (!c.CompteReference.empty()) {
    AjouterErreur(TGenererTVATheorique::ErreurCompteReference, Client, "",
                  Format("Le compte %s, lié au compte, a été pris comme référence pour l'affectation en code TVA sur le "
                         "compte %s",
                         c.CompteReference, Client));
    return c.CompteReference;
  }
  const auto lie = ComptesLies.find(Client);
  if (lie != ComptesLies.end()) {
    AjouterErreur(TGenererTVATheorique::ErreurCompteReference, Client, "",
                  Format("Le compte multi HT %s, a été pris comme référence pour l'affectation en code TVA sur le compte %s",
                         lie->second, Client));
    return lie->second;
  }
  AjouterErreur(TGenererTVATheorique::ErreurCompteReference, Client, "",
                Format("Le compte %s, ne possède pas de compte lié et aucun autre compte n'a été trouvé dans les autres "
                       "comptes multi-HT",
                       Client));
  return std::string();
}

// ---- Entries ---------------------------------------------------------------------------------------------------------

void TDonnees::TraiterLigneClient(const TLigneAnalyse& L) {
  // The caller comes with a line but the whole entry is recorded at once, so an entry that already
  // has rows is skipped; otherwise its amounts would be added a second time.
  if (LignesClientParEcriture.count(L.EcrCode) != 0) return;
  // For a customer account of type "D" the balance is set aside as a whole and the entry is not
  // analysed from this line.
  if (Compte(L.Compte).TypeTVA == "D") {
    MettreCompteDeCote(L.Compte);
    return;
  }
  ClasserEtComptabiliser(L.EcrCode);
}

namespace {

// Derives the type from the journal's nature first, then from the accounts of the lines. It reads
// neither lettering nor amounts, so the caller may change the lettering afterwards without
// classifying again.
TClassement Classer(TDonnees& D, const std::vector<TLigneEcritureClient>& Lignes) {
  TClassement c;
  if (Lignes.empty()) return c;
  const int32_t nature = NatureJournal(Lignes.front().Journal);
  if (nature == 3) {
    c.Type = 3;
    return c;
  }
  if (nature == 0) {
    c.Type = 6;
    return c;
  }
  std::string client;
  bool plusieurs = false, mixte = false, premierProduit = true, transfert = false;
  for (const TLigneEcritureClient& l : Lignes) {
    if (EstClient(l.Compte)) {
      if (client.empty()) client = l.Compte;
      else if (l.Compte != client) plusieurs = true;
    } else if (!l.Compte.empty() && l.Compte[0] == '7') {
      // A code written on the line takes precedence over the default code of its account. The
      // recording cases below follow the same rule, and the two must agree.
      const std::string code = l.CodeTVA.empty() ? D.Compte(l.Compte).CodeTVA : l.CodeTVA;
      const std::string type = D.Compte(l.Compte).TypeTVA;
      if (premierProduit) {
        c.CodeP = code;
        c.TypeQ = type;
        premierProduit = false;
      } else if (code != c.CodeP || type != c.TypeQ) {
        mixte = true;
      }
    } else if (l.Compte.rfind("416", 0) == 0 && l.Reference != "SIMU_REP") {
      transfert = true;
    }
  }
  // The order of the tests matters. In a journal of nature 4, an entry with a 416 line is type 4
  // and one without is type 5, even when its revenue codes are mixed. In a journal of another
  // nature than 4 or 5, the 416 line has no effect and the codes decide between 0, 1 and 2.
  if (nature == 4 && !transfert) c.Type = 5;
  else if (transfert && (nature == 4 || nature == 5)) c.Type = 4;
  else if (mixte) c.Type = plusieurs ? 2 : 1;
  else c.Type = 0;
  return c;
}

// The transfer row of the customer with those amounts; its 416/413 account, the row taken away.
std::string PrendreTransfert(TDonnees& D, const std::string& Client, Currency Debit, Currency Credit) {
  // Taking the row away keeps one transfer from serving two invoices, and leaves EtapeDouteux with
  // the transfers that no entry has claimed. An empty result means that the amount stays on the
  // customer's own account.
  for (auto it = D.Transferts.begin(); it != D.Transferts.end(); ++it)
    if (it->Compte == Client && it->Debit == Debit && it->Credit == Credit) {
      std::string compte = it->CompteTransfert;
      D.Transferts.erase(it);
      return compte;
    }
  return std::string();
}

// From pre-tax to tax-included, rounded to the currency: a base of 100 at a rate of 20 gives 120.
// Taux is a percentage, not a fraction.
Currency Brut(Currency Base, double Taux) { return KELFormater::ArrondiMonnetaire(Base.EnDouble() + Base.EnDouble() * Taux / 100); }

// Records the open customer lines of one entry by its type. Lignes must be the lines of Ecriture
// in the table ANouveauEnCours points to, since the rates are read from there, and Archivee must
// agree with it.
void ComptabiliserSelonType(TDonnees& D, int32_t Ecriture, const std::vector<TLigneEcritureClient>& Lignes,
                            const TClassement& C, bool Archivee) {
  switch (C.Type) {
    case 0:
      for (const TLigneEcritureClient& l : Lignes) {
        if (!EstClient(l.Compte) || EstLettree(l, Archivee)) continue;
        // Debit and credit are swapped in the search: an invoice debiting the customer 120 is
        // matched by a transfer crediting it 120. The amount then goes to the 416 or 413 account
        // instead of the customer.
        const std::string transfert = PrendreTransfert(D, l.Compte, l.CreOrg, l.DebOrg);
        const std::string compte = transfert.empty() ? l.Compte : transfert;
        const Currency m = MontantLigne(l);
        // With a single code the customer line already holds the tax-included amount, so no rate
        // is applied. The type of the revenue account decides the column: Debit for "D", Encaiss
        // for the others.
        if (C.TypeQ == "D") D.Comptabiliser(C.CodeP, compte, l.Lettrage, false, Ecriture, m, Currency());
        else D.Comptabiliser(C.CodeP, compte, l.Lettrage, false, Ecriture, Currency(), m);
      }
      break;
    // The customer's total cannot be split between several codes, so the amount of each code is
    // rebuilt from its revenue line: 100 at 20 and 50 at 10 give 120 and 55.
    case 1: {
      const TLigneEcritureClient* client = nullptr;
      for (const TLigneEcritureClient& l : Lignes) {
        if (!EstClient(l.Compte)) continue;
        // One fully lettered customer line closes the whole entry: nothing is recorded, whatever
        // the other lines.
        if (EstLettree(l, Archivee)) return;
        client = &l;
      }
      if (client == nullptr) return;
      bool transfertPris = false;
      for (const TLigneEcritureClient& l : Lignes) {
        if (l.Compte.empty() || l.Compte[0] != '7') continue;
        // Revenue is normally on the credit side, so a credit note, booked in debit, gives a
        // negative base and lowers the customer's amount.
        const Currency base = l.CreOrg - l.DebOrg;
        const std::string code = l.CodeTVA.empty() ? D.Compte(l.Compte).CodeTVA : l.CodeTVA;
        const Currency brut = Brut(base, D.TauxEcriture(code, Ecriture));
        std::string compte = client->Compte;
        if (!transfertPris) {
          const std::string transfert = PrendreTransfert(D, client->Compte, client->CreOrg, client->DebOrg);
          if (!transfert.empty()) {
            compte = transfert;
            transfertPris = true;
          }
        }
        if (D.Compte(l.Compte).TypeTVA == "D") D.Comptabiliser(code, compte, client->Lettrage, false, Ecriture, brut, Currency());
        else D.Comptabiliser(code, compte, client->Lettrage, false, Ecriture, Currency(), brut);
      }
      break;
    }
    case 2: {
      // A vector and not a map, so that customers are tried in the order of their lines when a
      // revenue line looks for its owner.
      std::vector<std::pair<std::string, Currency>> clients;
      for (const TLigneEcritureClient& l : Lignes) {
        if (!EstClient(l.Compte) || EstLettree(l, Archivee)) continue;
        auto it = std::find_if(clients.begin(), clients.end(), [&](const auto& c) { return c.first == l.Compte; });
        if (it == clients.end()) clients.emplace_back(l.Compte, l.DebOrg);
        else it->second += l.DebOrg;
      }
      for (const TLigneEcritureClient& l : Lignes) {
        if (l.Compte.empty() || l.Compte[0] != '7') continue;
        // A revenue line goes to the first remaining customer whose reference account it is. A
        // line that matches none is passed over, and its amount reaches the table through the
        // customers left at the end.
        auto it = std::find_if(clients.begin(), clients.end(), [&](const auto& c) { return D.CompteReference(c.first) == l.Compte; });
        if (it == clients.end()) continue;
        const Currency base = l.CreOrg - l.DebOrg;
        const std::string code = l.CodeTVA.empty() ? D.Compte(l.Compte).CodeTVA : l.CodeTVA;
        const Currency brut = Brut(base, D.TauxEcriture(code, Ecriture));
        const std::string transfert = PrendreTransfert(D, it->first, l.CreOrg, l.DebOrg);
        const std::string compte = transfert.empty() ? it->first : transfert;
        if (D.Compte(l.Compte).TypeTVA == "D") D.Comptabiliser(code, compte, l.Lettrage, false, Ecriture, brut, Currency());
        else D.Comptabiliser(code, compte, l.Lettrage, false, Ecriture, Currency(), brut);
        // A customer is served by one revenue line and then leaves the list, so what remains after
        // the loop is exactly the customers without a match; their debit totals are set aside.
        clients.erase(it);
      }
      for (const auto& [compte, total] : clients) D.MettreDeCote(compte, Ecriture, total);
      break;
    }
    case 3:
      for (const TLigneEcritureClient& l : Lignes) {
        if (!EstClient(l.Compte) || EstLettree(l, Archivee)) continue;
        // A receipt with a breakdown by VAT code is recorded by EtapeEncaissements; taking it here
        // as well would count the payment twice.
        if (std::any_of(D.Encaissements.begin(), D.Encaissements.end(), [&](const TLigneEncaissement& e) { return e.LeCode == l.LeCode; }))
          continue;
        const std::string transfert = PrendreTransfert(D, l.Compte, l.DebOrg, l.CreOrg);
        // The payment waits without a code as a treasury row, its signed amount in Debit: a
        // receipt of 120 credited to the customer is stored as -120. EtapeTresorerie later spreads
        // it over the codes.
        D.Comptabiliser("", transfert.empty() ? l.Compte : transfert, l.Lettrage, true, Ecriture, MontantLigne(l), Currency());
      }
      break;
    case 4:
      for (const TLigneEcritureClient& l : Lignes) {
        if (!EstClient(l.Compte) || D.Compte(l.Compte).TypeTVA != "D" || EstLettree(l, Archivee)) continue;
        const std::string transfert = PrendreTransfert(D, l.Compte, l.DebOrg, l.CreOrg);
        if (transfert.empty()) continue;
        // The sign is that of the 416 or 413 account, the reverse of the customer line: a customer
        // credited 120 gives +120 set aside on the transfer account.
        D.MettreDeCote(transfert, Ecriture, l.DebOrg != Currency() ? -l.DebOrg : l.CreOrg);
      }
      break;
    case 5:
      for (const TLigneEcritureClient& l : Lignes)
        if (EstClient(l.Compte) && !EstLettree(l, Archivee)) D.MettreDeCote(l.Compte, Ecriture, MontantLigne(l));
      break;
    default: break;
  }
}

}  // namespace

// Entry point for an entry whose lines are already loaded; one that is not in the table is
// ignored. Rows are added to those present, so calling it twice for the same entry doubles the
// amounts unless SupprimerLignesClient comes first.
void TDonnees::ClasserEtComptabiliser(int32_t Ecriture) {
  const auto& table = ANouveauEnCours ? ANouveaux : Ecritures;
  const auto e = table.find(Ecriture);
  if (e == table.end()) return;
  const std::vector<TLigneEcritureClient> lignes = e->second;
  const TClassement c = Classer(*this, lignes);
  if (c.Type == 6) {
    // An opening entry gets just a marker row here, which EtapeANouveaux replaces with the amounts
    // of the original entries. The marker also raises the entry's row count, so its other lines do
    // not bring TraiterLigneClient back to it.
    if (LigneClient({CodeEcritureANouveau, "", Ecriture}) == nullptr)
      AjouterLigneClient({CodeEcritureANouveau, "", Ecriture}).ANouveau = true;
    return;
  }
  ComptabiliserSelonType(*this, Ecriture, lignes, c, ANouveauEnCours);
}

// ---- The steps after the months ------------------------------------------------------------------------------------------

void TDonnees::EtapeANouveaux() {
  // The marked entries are listed first because the loop below removes rows from Client and adds
  // others, which must not happen while it is being iterated.
  std::vector<int32_t> marques;
  for (const auto& [cle, ligne] : Client)
    if (cle.Code == CodeEcritureANouveau) marques.push_back(cle.Ecriture);
  for (const int32_t ouverture : marques) {
    SupprimerLigneClient({CodeEcritureANouveau, "", ouverture});
    const auto e = Ecritures.find(ouverture);
    if (e == Ecritures.end()) continue;
    // Two lines of an opening entry can lead to the same original entry, which is recorded whole;
    // the set keeps it from being recorded twice.
    std::set<int32_t> traitees;
    for (const TLigneEcritureClient& l : e->second) {
      if (!EstClient(l.Compte)) continue;
      if (Compte(l.Compte).TypeTVA == "D") {
        MettreCompteDeCote(l.Compte);
        continue;
      }
      if (EstLettree(l, false)) continue;
      const std::string an = Trim(l.Libelle);
      int32_t origine = 0;
      for (const auto& [code, lignes] : ANouveaux)
        if (std::any_of(lignes.begin(), lignes.end(), [&](const TLigneEcritureClient& a) {
              return a.AnCode == an && a.DebOrg == l.DebOrg && a.CreOrg == l.CreOrg;
            })) {
          origine = code;
          break;
        }
      if (origine == 0 || !traitees.insert(origine).second) continue;
      // From here TauxEcriture reads the archived entries. The flag is lowered on both ways out,
      // exception included, or the following rates would be searched in the wrong table.
      ANouveauEnCours = true;
      try {
        std::vector<TLigneEcritureClient>& lignesOrigine = ANouveaux[origine];
        const TClassement c = Classer(*this, lignesOrigine);
        // Fully lettered lines were skipped above, so a lettering that passes this test is a
        // partial one. It replaces that of the archived lines, whose own state dates from before
        // the opening; being partial, it leaves them open for the recording.
        if (!l.Lettrage.empty() && !l.LettreNP1)
          for (TLigneEcritureClient& a : lignesOrigine) {
            a.Lettrage = l.Lettrage;
            a.LettragePartiel = l.LettragePartiel;
          }
        // Type 6 is left out: an original that is itself an opening entry is not followed further
        // back.
        if (c.Type <= 5) ComptabiliserSelonType(*this, origine, lignesOrigine, c, true);
      } catch (...) {
        ANouveauEnCours = false;
        throw;
      }
      ANouveauEnCours = false;
    }
  }
}

// Deals with the transfers that no invoice took, so it must come after the entries have been
// recorded. It must also come before EtapeEncaissements, which reads the CompteDouteux and
// Lettrage changed here.
void TDonnees::EtapeDouteux() {
  const std::vector<TLigneTransfert> restants = Transferts;
  for (const TLigneTransfert& t : restants) {
    if (!t.Lettrage.empty()) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT LE_CODE, CPT_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = " + LitteralTVA(t.Compte) +
                             " AND LE_LET = " + LitteralTVA(t.Lettrage));
      bool trouve = false;
      for (q->First(); !q->Eof(); q->Next()) {
        if (!EstClient(q->Fields()[1]->AsString())) continue;
        const int32_t leCode = q->Fields()[0]->AsInteger();
        const auto e = std::find_if(Encaissements.begin(), Encaissements.end(), [&](const TLigneEncaissement& x) { return x.LeCode == leCode; });
        if (e == Encaissements.end()) continue;
        // EtapeEncaissements skips a fully lettered row and prefers CompteDouteux to the
        // customer's account. Clearing one and setting the other makes the receipt row count
        // again, this time against the 416 or 413 account.
        e->Lettrage.clear();
        e->CompteDouteux = t.CompteTransfert;
        trouve = true;
      }
      // The transfer is carried by the redirected receipt, so recording its own amount as well
      // would count it twice.
      if (trouve) continue;
    }
    const std::string reference = CompteReference(t.Compte);
    const std::string code = reference.empty() ? std::string() : Compte(reference).CodeTVA;
    const bool debit = !reference.empty() && Compte(reference).TypeTVA == "D";
    const Currency c = t.Debit != Currency() ? t.Debit : -t.Credit;
    // The column follows the type of the reference account, as for an invoice. Without a reference
    // the code is empty, and Comptabiliser puts the amount aside instead.
    const auto comptabiliser = [&](const std::string& Sur, Currency Valeur) {
      if (debit) Comptabiliser(code, Sur, "", false, t.EcrCode, Valeur, Currency());
      else Comptabiliser(code, Sur, "", false, t.EcrCode, Currency(), Valeur);
    };
    // Moves the debt from one account to the other. A customer credited 120 gives c = -120: the
    // transfer account receives +120 and the customer -120. A customer debited 120 gives -120 on
    // the transfer account alone.
    comptabiliser(t.CompteTransfert, -c);
    if (t.Credit != Currency()) comptabiliser(t.Compte, c);
  }
}

// Records the receipts that have a breakdown by VAT code as negative amounts facing the invoices,
// then finds a place for the part of the receipt that the breakdown does not cover. It needs the
// invoice rows to be in Client already.
void TDonnees::EtapeEncaissements() {
  size_t i = 0;
  while (i < Encaissements.size()) {
    // One receipt line: its kept rows.
    const int32_t leCode = Encaissements[i].LeCode;
    size_t fin = i;
    while (fin < Encaissements.size() && Encaissements[fin].LeCode == leCode) ++fin;
    Currency total;
    const TLigneEncaissement* premiere = nullptr;
    for (size_t k = i; k < fin; ++k) {
      const TLigneEncaissement& e = Encaissements[k];
      if (!e.Lettrage.empty() && !e.LettragePartiel) continue;
      const std::string compte = e.CompteDouteux.empty() ? e.Compte : e.CompteDouteux;
      Comptabiliser(e.CodeTVA, compte, "", false, e.EcrCode, Currency(), -e.Montant);
      total += e.Montant;
      if (premiere == nullptr) premiere = &e;
    }
    // Moved on before the tests below, so that their continue cannot leave the loop on the same
    // receipt.
    i = fin;
    if (premiere == nullptr) continue;
    const std::string compte = premiere->CompteDouteux.empty() ? premiere->Compte : premiere->CompteDouteux;
    // What the breakdown leaves unexplained: a receipt of 300 with rows of 200 leaves 100. Nothing
    // more is done when the two agree.
    const Currency reste = premiere->CreOrg - total;
    if (reste == Currency()) continue;
    std::map<int32_t, Currency> parEcriture;
    for (const auto& [cle, ligne] : Client)
      if (cle.Compte == compte) parEcriture[cle.Ecriture] += ligne.Debit;
    // Looks for one entry whose Debit total on this account equals the rest to the cent. The map
    // is sorted by entry code, so among equals the lowest code is taken.
    const auto facture = std::find_if(parEcriture.begin(), parEcriture.end(), [&](const auto& p) { return p.second == reste; });
    if (facture != parEcriture.end()) {
      // The amounts are copied before recording, because Comptabiliser writes into the table being
      // read.
      std::vector<std::pair<std::string, Currency>> lignes;
      for (const auto& [cle, ligne] : Client)
        if (cle.Ecriture == facture->first && ligne.Debit != Currency()) lignes.emplace_back(cle.Code, ligne.Debit);
      for (const auto& [code, debit] : lignes) Comptabiliser(code, compte, "", false, premiere->EcrCode, -debit, Currency());
    } else {
      const std::string reference = CompteReference(compte);
      // No invoice of that amount: the rest goes in as a treasury row under the reference
      // account's code, and EtapeTresorerie, which must therefore run afterwards, spreads it.
      Comptabiliser(reference.empty() ? std::string() : Compte(reference).CodeTVA, compte, "", true, premiere->EcrCode,
                    -reste, Currency());
    }
  }
}

// Settles a lettered payment against the invoice rows of the same account and lettering. Valeur
// must be positive; the amounts recorded are its opposite. Treasury and marker rows are kept out
// of the sums, since they are not invoices.
void TDonnees::ReglementLettre(const std::string& Compte, int32_t Ecriture, const std::string& Lettrage, Currency Valeur) {
  std::map<std::string, std::pair<Currency, Currency>> sommes;  // code: (SENCAISS, SDEBIT)
  for (const auto& [cle, ligne] : Client)
    if (cle.Compte == Compte && ligne.Lettrage == Lettrage && !ligne.Tresorerie && !EstCodeMarqueur(cle.Code)) {
      sommes[cle.Code].first += ligne.Encaiss;
      sommes[cle.Code].second += ligne.Debit;
    }
  if (sommes.size() == 1) {
    const auto& [code, s] = *sommes.begin();
    // True when exactly one of the two sums is zero. With a single code and a single column there
    // is nothing to share out, so the whole payment goes there, even when it differs from the
    // invoiced sum.
    if ((s.first == Currency()) != (s.second == Currency())) {
      if (s.first == Currency()) Comptabiliser(code, Compte, "", false, Ecriture, -Valeur, Currency());
      else Comptabiliser(code, Compte, "", false, Ecriture, Currency(), -Valeur);
      return;
    }
  }
  Currency reste = Valeur;
  // Encaiss sums are served before Debit sums, and codes in sorted order within each pass. A
  // payment of 150 against Encaiss sums of 100 for A and 80 for B records -100 on A and -50 on B.
  for (const bool encaissement : {true, false})
    for (const auto& [code, s] : sommes) {
      if (reste <= Currency()) break;
      const Currency somme = encaissement ? s.first : s.second;
      // A code with nothing left to settle in this column, or with a credit balance, takes no part
      // of the payment.
      if (somme <= Currency()) continue;
      const Currency part = reste >= somme ? somme : reste;
      reste -= part;
      if (encaissement) Comptabiliser(code, Compte, Lettrage, false, Ecriture, Currency(), -part);
      else Comptabiliser(code, Compte, Lettrage, false, Ecriture, -part, Currency());
    }
}

// Settles a payment without lettering against the unlettered invoice rows of the account, code by
// code in sorted order, using their Debit sums. Valeur must be positive. The sums are taken before
// anything is recorded, so the amounts written here do not alter the sharing.
void TDonnees::ReglementNonLettre(const std::string& Compte, int32_t Ecriture, Currency Valeur) {
  std::map<std::string, Currency> sommes;
  for (const auto& [cle, ligne] : Client)
    if (cle.Compte == Compte && !ligne.Tresorerie && ligne.SoldeIgnore == Currency() && ligne.Lettrage.empty() &&
        !EstCodeMarqueur(cle.Code))
      sommes[cle.Code] += ligne.Debit;
  Currency reste = Valeur;
  for (const auto& [code, somme] : sommes) {
    if (reste <= Currency()) break;
    // With 150 to place and sums of 100 and 80, the first code takes 100 and the second the
    // remaining 50.
    const Currency part = (somme > Currency() && reste >= somme) ? somme : reste;
    reste -= part;
    Comptabiliser(code, Compte, "", false, Ecriture, -part, Currency());
  }
  // What exceeds the invoices goes to the code of the reference account, or is set aside when
  // there is none. The parameter Compte hides the method of the same name, hence this->.
  if (reste > Currency()) {
    const std::string reference = CompteReference(Compte);
    Comptabiliser(reference.empty() ? std::string() : this->Compte(reference).CodeTVA, Compte, "", false, Ecriture, -reste,
                  Currency());
  }
}

// Last stage of a payment: the treasury rows made by the type 3 entries and by EtapeEncaissements
// are replaced with amounts per VAT code. It has to follow the steps that create invoice or
// treasury rows, or they would be missing from the sums.
void TDonnees::EtapeTresorerie() {
  // 1. The invoice sums, by entry, code and account.
  std::map<std::tuple<int32_t, std::string, std::string>, Currency> factures;
  for (const auto& [cle, ligne] : Client)
    if (!ligne.Tresorerie && !EstCodeMarqueur(cle.Code)) factures[{cle.Ecriture, cle.Code, cle.Compte}] += ligne.Encaiss + ligne.Debit;
  // 2. The treasury rows as they stand now.
  std::vector<std::pair<TCleTVATheorique, TLigneClient>> tresorerie;
  // Works on copies, since the loop below adds rows to Client and removes the very rows it goes
  // through.
  for (const auto& [cle, ligne] : Client)
    if (ligne.Tresorerie) tresorerie.emplace_back(cle, ligne);
  for (const auto& [cle, ligne] : tresorerie) {
    // Receipts are stored as negative amounts, and the two settlement methods expect a positive
    // one.
    const Currency montant = ligne.Debit < Currency() ? -ligne.Debit : ligne.Debit;
    if (!ligne.Lettrage.empty()) {
      ReglementLettre(cle.Compte, cle.Ecriture, ligne.Lettrage, montant);
    } else {
      const auto facture = std::find_if(factures.begin(), factures.end(), [&](const auto& f) {
        return std::get<2>(f.first) == cle.Compte && f.second == ligne.Debit;
      });
      if (facture != factures.end()) {
        const TCleTVATheorique origine{std::get<1>(facture->first), cle.Compte, std::get<0>(facture->first)};
        if (const TLigneClient* f = LigneClient(origine)) {
          const TLigneClient copie = *f;
          Comptabiliser(origine.Code, cle.Compte, copie.Lettrage, true, cle.Ecriture, -copie.Debit, -copie.Encaiss);
        }
      } else {
        ReglementNonLettre(cle.Compte, cle.Ecriture, montant);
      }
    }
    // The row served to carry the payment this far; kept, it would count the payment again beside
    // the amounts per code. Cle comes from the copy, as SupprimerLigneClient requires.
    SupprimerLigneClient(cle);
  }
}

}  // namespace kel
