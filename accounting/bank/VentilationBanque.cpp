// The allocation of a statement's lines (TDataModuleKELBank::KELBanqueVentilation): each memo line is, in this
// order, a duplicate of a stored line or outside the dossier's period (ignored), matched by a dossier rule
// or, with the firm rules on, by a firm rule, or given the account of an identical line allocated before
// (learned labels); it is then written into the proposed lines, split when its rule or its account's VAT
// asks for it. Nothing is written to the database.
//
// The learned labels are keyed on the label and the amounts formatted as the memo writes them, by this
// program on both sides, so that a key never depends on how an engine renders a number.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <tuple>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "accounting/bank/ParamKELBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

std::string Remplacer(const std::string& Texte, const std::string& Ancien, const std::string& Nouveau) {
  return StringReplace(Texte, Ancien, Nouveau, rfReplaceAll);
}


// A memo line as the allocation reads it.
struct TLigneLue {
  std::string CodeOpe, Libelle, Piece, Reference, Complement;
  TDateTime Date = 0;
  // Turned off by a date or an amount that cannot be read; TraiterLigne then reports the line and
  // writes it without an account.
  bool Lisible = true;
  Currency Debit, Credit;
};

TLigneLue LireLigne(const std::string& Ligne) {
  const TLigneMemoReleve m = TLigneMemoReleve::Lire(Ligne);
  TLigneLue l;
  l.CodeOpe = m.CodeOpe;
  if (Trim(m.DateOpe).empty()) {
    // A blank date means today. The time is dropped because the period bounds and the duplicate
    // keys work on whole days.
    l.Date = std::floor(Now());
  } else if (!LireDateJJMMAA(Trim(m.DateOpe), false, l.Date)) {
    l.Lisible = false;
    l.Date = 0;
  }
  l.Libelle = Trim(m.Libelle);
  // Cut to 50 characters, never inside one.
  size_t n = 0, i = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the loop stops
  // on the first byte of the 51st character. Sixty "é", 120 bytes, are cut at byte 100.
  for (; i < l.Libelle.size(); ++i)
    if ((static_cast<unsigned char>(l.Libelle[i]) & 0xC0) != 0x80 && n++ == 50) break;
  l.Libelle = l.Libelle.substr(0, i);
  l.Piece = Trim(m.NumEcriture);
  if (!m.LireMontants(l.Debit, l.Credit)) l.Lisible = false;
  l.Reference = m.Reference;
  // The bank reference stands in for an empty complementary text, so rules, split keywords and
  // duplicate keys all see it.
  l.Complement = m.TexteComplementaire.empty() ? m.Reference : m.TexteComplementaire;
  return l;
}

// The amount text found after a keyword, or "0" (see MontantApresMotCle in the class).
std::string MontantApresMotCle(const std::string& MotCle, const std::string& Texte, const std::string& Separateur) {
  const std::string cle = UpperCase(DecoderPointVirgule(MotCle));
  const std::string texte = UpperCase(Texte);
  const size_t p = cle.empty() ? std::string::npos : texte.find(cle);
  if (p == std::string::npos) return "0";
  // The position was found in the upper-cased copy but is applied to the original, so UpperCase
  // must keep byte lengths unchanged.
  const std::string reste = Texte.substr(p + cle.size());
  std::string montant;
  const char decimal = FormatSettings().DecimalSeparator;
  // Without a separator, blanks are skipped even between digits, and the first other character
  // after a digit ends the number. With a comma as decimal separator, " : 1 234,56 EUR" gives
  // "1234,56".
  if (Separateur.empty()) {
    for (char c : reste) {
      if (Trim(std::string(1, c)).empty()) continue;
      if (c >= '0' && c <= '9') {
        montant += c;
      } else if ((c == ',' || c == '.') && !montant.empty()) {
        montant += c;
      } else if (!montant.empty()) {
        break;
      }
    }
    return Remplacer(Remplacer(montant, ".", std::string(1, decimal)), ",", std::string(1, decimal));
  }
  // With a separator, its first character alone counts, and it is accepted once. With '.' as
  // separator and ',' as decimal, "1 234.56 EUR" is collected as "1 234.56" and comes out as
  // "1234,56".
  const char sep = Separateur[0];
  for (char c : reste) {
    if (c >= '0' && c <= '9') {
      montant += c;
    } else if (c == sep && montant.find(sep) == std::string::npos) {
      montant += c;
    } else if (c == ' ') {
      montant += c;
    } else if (!Trim(montant).empty()) {
      break;
    } else {
      continue;
    }
    const size_t premier = montant.find_first_not_of(' ');
    montant = premier == std::string::npos ? std::string() : montant.substr(premier);
  }
  montant = Trim(montant);
  if (montant.size() >= 3) {
    const std::string fin = montant.substr(montant.size() - 3);
    for (size_t k = 0; k + 1 < fin.size(); ++k) {
      if (fin[k] == ' ' && fin[k + 1] >= '0' && fin[k + 1] <= '9') {
        std::string partie = fin.substr(k);
        std::replace(partie.begin(), partie.end(), sep, decimal);
        std::string avant = Trim(montant.substr(0, montant.size() - 3));
        montant = avant + partie;
        break;
      }
    }
  }
  // Blanks left between the digits are thousands groups.
  std::string resultat;
  for (char c : montant) {
    if (c == ' ') continue;
    resultat += c == sep ? decimal : c;
  }
  return resultat;
}

}  // namespace

// One run over one statement: KELBanqueVentilation makes a new object each time, so the settings,
// duplicates and account cache never outlive it. TraiterLigne chooses the account and the nature
// of a memo line, and Ecrire turns that choice into rows. Results go to the module: rows to
// FLignes, messages to FErreurs.
class TDataModuleKELBank::TVentilation {
public:
  explicit TVentilation(TDataModuleKELBank& Module) : M(Module) {}

  void Executer(TAttente* Attente) {
    FExport = RepExportRenseigne();
    FDepRec = ParametreDossierActif("PAR_DEPENSES_RECETTES");
    FAutoVentil = ParametreDossierActif("PAR_AUTO_VENTIL");
    FApprentissage = ParametreDossierActif("PAR_APPRENTISSAGE");
    FLongueur = LongueurCompteDossier();
    FDebut = DebutExercice();
    FFin = FinExerciceNPlus(1);
    // Must come before the loop, whose first test looks in FDoublons.
    ChargerDoublons();
    int32_t lot = 0;
    for (const std::string& texte : M.FReleveMemo) {
      // Each memo line takes a lot number, counted from 0, even when ignored or unreadable, so a
      // lot always points back to its place in the memo.
      FLot = lot++;
      FOrdre = 0;
      TraiterLigne(LireLigne(texte));
      if (Attente) Attente->SetPosition(Attente->Position() + 1);
    }
    // With FVentilationMultiple the learned labels survive for the next statement; otherwise they
    // are dropped, since they were built without this statement's own lines.
    if (!M.FVentilationMultiple) {
      M.FAppris.clear();
      M.FApprisCharge = false;
    }
  }

private:
  TDataModuleKELBank& M;
  bool FExport = false, FDepRec = false, FAutoVentil = false, FApprentissage = false;
  int32_t FLongueur = -1, FLot = 0, FOrdre = 0;
  TDateTime FDebut = 0, FFin = 0;
  using TCleDoublon = std::tuple<std::string, std::string, std::string, int64_t, Currency, Currency>;
  // Stored lines by label, piece, complement, whole day, debit and credit. Only presence is asked
  // and nothing is taken out on a match, so two identical memo lines are both ignored against one
  // stored line. Lines of the memo are not added, so they are no duplicates of each other.
  std::multiset<TCleDoublon> FDoublons;

  struct TCompte {
    // Existe stays false for an account the dossier does not hold; the other flags then mean
    // nothing.
    bool Existe = false, Interdit = false, IntraComm = false, Collectif = false;
    std::string CodeTVA;
  };
  std::map<std::string, TCompte> FComptes;

  struct TTVA {
    bool Applique = false;
    Currency Taux;
    std::string Deductible, Collecte;
  };

  // The rule that matched, with the split it asks for.
  struct TRegleTrouvee {
    // Points into FReglesDossier or FReglesCommun, which must not change while the line is being
    // handled.
    const TRegleBanque* Regle = nullptr;
    // -9 when the rule asks for a split (its RegCode is not 0), else the rule's own code.
    int32_t Resultat = 0;
    std::string LibelleEcriture;
  };

  void Erreur(const std::string& Ligne) { M.FErreurs.Liste().Ajouter(Ligne); }

  // Reads each account once per run, unknown ones included. The reference returned stays valid
  // while other accounts are added, because a std::map does not move its elements.
  const TCompte& Compte(const std::string& Code) {
    const std::string code = Trim(Code);
    auto it = FComptes.find(code);
    if (it != FComptes.end()) return it->second;
    TCompte c;
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT CPT_INTERDIT_SAISIE, CPT_INTRA_COMM, CPT_COL, TVA_CODE FROM COMPTE WHERE CPT_CODE = :CPT",
                                  false);
    q->ParamByName("CPT").SetAsString(code);
    q->Open();
    q->First();
    if (!q->Eof()) {
      c.Existe = true;
      c.Interdit = q->FieldByName("CPT_INTERDIT_SAISIE").AsBoolean();
      c.IntraComm = q->FieldByName("CPT_INTRA_COMM").AsBoolean();
      c.Collectif = q->FieldByName("CPT_COL").AsBoolean();
      c.CodeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
    }
    return FComptes.emplace(code, c).first->second;
  }

  // Works in three steps: the bank, branch and account number of the current statement, then the
  // codes of the statements sharing all three, whatever their firm or dossier code, then the lines
  // of those statements in the dossier's database.
  void ChargerDoublons() {
    std::string ban, gui, cpt;
    {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                    "SELECT KEL_BQBAN, KEL_BQGUI, KEL_BQCPT FROM KEL_BANQUE WHERE (KEL_CODE = :CODE) AND "
                                    "(CAB_CODE = :CAB) AND (DOS_CODE = :DOS)",
                                    false);
      q->ParamByName("CODE").SetAsInteger(M.FCodeReleve);
      q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
      q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
      q->Open();
      q->First();
      if (!q->Eof()) {
        ban = q->FieldByName("KEL_BQBAN").AsString();
        gui = q->FieldByName("KEL_BQGUI").AsString();
        cpt = q->FieldByName("KEL_BQCPT").AsString();
      }
    }
    std::string codes;
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT KEL_CODE FROM KEL_BANQUE WHERE (KEL_BQBAN = :BAN) AND (KEL_BQGUI = :GUI) AND "
                                  "(KEL_BQCPT = :CPT)",
                                  false);
    q->ParamByName("BAN").SetAsString(ban);
    q->ParamByName("GUI").SetAsString(gui);
    q->ParamByName("CPT").SetAsString(cpt);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      if (!codes.empty()) codes += ',';
      codes += std::to_string(q->FieldByName("KEL_CODE").AsInteger());
    }
    // Without a code the next query would hold an empty "IN ()", so the set of duplicates is left
    // empty instead.
    if (codes.empty()) return;
    // With CtrlLigneIgnore the current statement is left out, so its own stored lines do not make
    // its memo lines duplicates.
    std::string clause = M.CtrlLigneIgnore ? Format("(KEL_CODE <> %d) AND (KEL_CODE IN (%s)) AND ", M.FCodeReleve, codes)
                                           : Format("KEL_CODE IN (%s) AND ", codes);
    auto l = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT KEL_LI_LIB, KEL_LI_PIE, KEL_LI_LIBCPLT, KEL_LI_DAT, KEL_LI_DEB, KEL_LI_CRE FROM "
                                  "KEL_BANQUE_LIGNE WHERE (KEL_LI_ORDRE = 0) AND " + clause + "(KEL_LI_NAT <> \"I\")");
    // The query keeps order 0, the row holding the bank's own line and not the parts of a split,
    // and leaves out ignored lines. The key must be prepared as in TraiterLigne: trimmed texts, a
    // date without time, amounts at two decimals. A difference on either side would let duplicates
    // through.
    for (l->First(); !l->Eof(); l->Next())
      FDoublons.insert({Trim(l->FieldByName("KEL_LI_LIB").AsString()), Trim(l->FieldByName("KEL_LI_PIE").AsString()),
                        Trim(l->FieldByName("KEL_LI_LIBCPLT").AsString()),
                        static_cast<int64_t>(l->FieldByName("KEL_LI_DAT").AsDateTime()),
                        l->FieldByName("KEL_LI_DEB").AsCurrency().Arrondir(2), l->FieldByName("KEL_LI_CRE").AsCurrency().Arrondir(2)});
  }

  // ---- Accounts ----------------------------------------------------------------------------------------
  std::string CompleterCompteReleve(const std::string& Cpt) const {
    // Accounts of category 'C' or 'F' are kept as written unless FExport is on; the others go
    // through CompleterZerosCompte.
    const char c = CategorieCompte(Cpt);
    if (FExport || (c != 'C' && c != 'F')) return CompleterZerosCompte(Cpt);
    return Cpt;
  }

  // Brings an account to the dossier's length: with FLongueur at 6, "60611000" is cut to "606110",
  // while a shorter one goes to CompleterCompteReleve. A length of zero or less means no
  // adjustment.
  std::string AjusterCompte(const std::string& Cpt) const {
    if (static_cast<int32_t>(Cpt.size()) <= FLongueur || FLongueur <= 0) {
      if (static_cast<int32_t>(Cpt.size()) <= FLongueur) return CompleterCompteReleve(Cpt);
      return Cpt;
    }
    return Cpt.substr(0, static_cast<size_t>(FLongueur));
  }

  bool EstCompteCollectif(const std::string& Cpt) {
    const TCompte& c = Compte(Cpt);
    if (c.Existe) return c.Collectif;
    // For an account not yet in the dossier, the customer and supplier ranges decide. They compare
    // as text, not as numbers: "41150" lies between "411" and "4119". An empty lower bound
    // switches its range off.
    const TBornesCompte& b = M.FBornesCompte;
    return (!b.ColClientsDeb.empty() && b.ColClientsDeb <= Cpt && Cpt <= b.ColClientsFin) ||
           (!b.ColFournisseursDeb.empty() && b.ColFournisseursDeb <= Cpt && Cpt <= b.ColFournisseursFin);
  }

  TTVA LireTVACompte(const std::string& Cpt, TDateTime Date, bool Debit) {
    TTVA t;
    const TCompte& c = Compte(Cpt);
    // No VAT split without a known account, a VAT code, and a date to look the rate up with;
    // intra-community accounts are left out too.
    if (!c.Existe || c.CodeTVA.empty() || c.CodeTVA == "NON_AFFECTE" || c.IntraComm || Date <= 0) return t;
    std::string ded, col;
    LireComptesTVA(c.CodeTVA, ded, col, Date, t.Taux);
    if (Trim(ded) == "ONI") ded.clear();
    if (Trim(col) == "ONI") col.clear();
    // The class of the account outweighs the side of the movement: a 7 account uses the collected
    // VAT account on both sides, a 6 or 2 account the deductible one. A supplier refund credited
    // to a 6 account thus reduces deductible VAT.
    if (!Cpt.empty() && Cpt[0] == '7') ded = col;
    if (!Cpt.empty() && (Cpt[0] == '6' || Cpt[0] == '2')) col = ded;
    t.Deductible = Trim(ded);
    t.Collecte = Trim(col);
    // Only the account of the side in use counts: Deductible for a debit, Collecte for a credit.
    t.Applique = Debit ? !t.Deductible.empty() : !t.Collecte.empty();
    return t;
  }

  // ---- Rules ---------------------------------------------------------------------------------------------
  std::string CompteRegle(const TRegleBanque& R) const {
    const std::string& c = FDepRec ? R.CptDepRec : R.Cpt;
    return Trim(c);
  }

  std::optional<TRegleTrouvee> RechercherRegle(const std::vector<TRegleBanque>& Regles, const TLigneLue& L) {
    int a = 0, m = 0, jour = 0;
    DecodeDate(L.Date, a, m, jour);
    // The first rule that passes every test wins, so the order of the list is the priority. A
    // blank or zero criterion does not filter.
    for (const TRegleBanque& r : Regles) {
      const std::string compte = CompteRegle(r);
      if (!compte.empty()) {
        const TCompte& c = Compte(compte);
        // A rule whose account is closed to entry is passed over and the search goes on; an
        // account unknown to the dossier does not stop the rule.
        if (c.Existe && c.Interdit) continue;
      }
      // The day range applies when both ends are set. A start after the end runs over the month
      // end: from 25 to 5, days 28 and 3 pass and day 10 is refused.
      if (r.JourMin != 0 && r.JourMax != 0) {
        if (r.JourMin == r.JourMax && jour != r.JourMin) continue;
        if (r.JourMin < r.JourMax && (jour < r.JourMin || jour > r.JourMax)) continue;
        if (r.JourMin > r.JourMax && jour < r.JourMin && jour > r.JourMax) continue;
      }
      if (!Trim(r.Lib).empty() && !CorrespondMasque(L.Libelle + " " + L.Complement, Trim(r.Lib))) continue;
      const std::string dr = Trim(r.DR);
      if (dr == "D" && L.Debit == Currency()) continue;
      if (dr == "R" && L.Credit == Currency()) continue;
      if (r.Mt != Currency()) {
        const Currency montant = L.Debit != Currency() ? L.Debit : L.Credit;
        // The tolerance is an amount, not a percentage, and both ends are included: 100 with a
        // tolerance of 5 takes 95 to 105.
        const Currency tolerance = Currency::DepuisDouble(r.Tolerance);
        if (montant < r.Mt - tolerance || montant > r.Mt + tolerance) continue;
      }
      if (!Trim(r.CodeOpe).empty() && Trim(r.CodeOpe) != L.CodeOpe) continue;
      if (!Trim(r.Jnl).empty() && r.Jnl != M.FCodeJnl) continue;
      TRegleTrouvee t;
      t.Regle = &r;
      t.LibelleEcriture = L.Libelle;
      t.Resultat = r.RegCode != 0 ? -9 : r.Code;
      // The rule's own label is used when the rule also has an account; otherwise the entry keeps
      // the bank's label.
      if (!Trim(r.LibEcr).empty() && !compte.empty())
        t.LibelleEcriture = Remplacer(r.LibEcr, "[CPT_LIB]", LibelleCompte(CompleterCompteReleve(compte)));
      return t;
    }
    return std::nullopt;
  }

  // ---- Lines ---------------------------------------------------------------------------------------------
  void TraiterLigne(const TLigneLue& L) {
    if (!L.Lisible) {
      Erreur(Format("Ligne %d : date ou montant incorrect, ligne non ventilée !", FLot + 1));
      // Written all the same, without an account, so that the line appears in the proposal and can
      // be completed.
      Ecrire(L, "", L.Libelle, "O", nullptr);
      return;
    }
    if (FDoublons.count({L.Libelle, L.Piece, Trim(L.Complement), static_cast<int64_t>(L.Date), L.Debit.Arrondir(2),
                         L.Credit.Arrondir(2)}) != 0 ||
        L.Date < FDebut || L.Date > FFin) {
      Ecrire(L, "", L.Libelle, "I", nullptr);
      return;
    }
    std::optional<TRegleTrouvee> t;
    if (!M.FReglesDossier.empty()) t = RechercherRegle(M.FReglesDossier, L);
    // The firm rules are a second choice: they are tried when no dossier rule matched and
    // PAR_AUTO_VENTIL is on.
    if (!t && !M.FReglesCommun.empty() && FAutoVentil) t = RechercherRegle(M.FReglesCommun, L);
    if (t) {
      // The split is passed on for a rule marked -9 alone; a null pointer makes Ecrire keep the
      // line whole, apart from VAT.
      Ecrire(L, CompteRegle(*t->Regle), t->LibelleEcriture, "O", t->Resultat == -9 ? t->Regle : nullptr,
             t->Regle->CopierLib);
      return;
    }
    if (!FApprentissage) {
      Ecrire(L, "", L.Libelle, "O", nullptr);
      return;
    }
    // Built on the first line that no rule matched, so a fully matched statement never pays for
    // the query. With FVentilationMultiple nothing is built here: ConstruireKbmRechRel must have
    // been called beforehand, or no label will match.
    if (!M.FVentilationMultiple && !M.FApprisCharge) M.ConstruireKbmRechRel(M.FCodeReleve);
    // The four parts, their order and the ";" between them must stay the same as in
    // ConstruireKbmRechRel.
    const std::string cle = L.Libelle + ";" + MontantMemo(L.Debit) + ";" + MontantMemo(L.Credit) + ";" + L.CodeOpe;
    auto it = M.FAppris.find(cle);
    if (it != M.FAppris.end()) {
      Ecrire(L, it->second, L.Libelle, "P", nullptr);
      return;
    }
    Ecrire(L, "", L.Libelle, "O", nullptr);
  }

  // The reference returned is good until the next row is added, as push_back may move the whole
  // vector.
  TLigneVentilee& Ajouter(const TLigneLue& L) {
    TLigneVentilee v;
    v.KEL_CODE = M.FCodeReleve;
    v.KEL_LI_LOT = FLot;
    v.KEL_LI_ORDRE = FOrdre;
    v.KEL_LI_LIBCPLT = L.Complement;
    v.KEL_LI_OPE = L.CodeOpe;
    v.KEL_LI_DATM = L.Date;
    v.KEL_LI_REGL = ModeReglementOperation(L.CodeOpe);
    M.FLignes.push_back(v);
    return M.FLignes.back();
  }

  // A split line: nothing for two zero amounts.
  void AjouterLigneVentilee(const TLigneLue& L, const std::string& Cpt, const std::string& Lib, Currency Deb, Currency Cre) {
    if (Deb == Currency() && Cre == Currency()) return;
    // Counted after the zero test, so the parts of a split are numbered 1, 2, 3 without gaps; 0
    // belongs to the bank's own line.
    ++FOrdre;
    TLigneVentilee& v = Ajouter(L);
    v.KEL_LI_CPT = Cpt;
    v.KEL_LI_PIEM = L.Piece;
    v.KEL_LI_LIBM = DecoderPointVirgule(Lib);
    // Only the proposed amounts are filled on a part. The bank's amounts stay on the row of order
    // 0, so they are not counted twice.
    v.KEL_LI_NAT = v.KEL_LI_NATM = "A";
    v.KEL_LI_DEBM = Deb;
    v.KEL_LI_CREM = Cre;
  }

  // Takes the tax out of an amount that includes it, Taux being a percentage: 120.00 at 20 gives
  // 100.00.
  Currency HorsTaxe(Currency Montant, Currency Taux) const {
    return KELFormater::ArrondiMonnetaire(Montant.EnDouble() / (1 + Taux.EnDouble() / 100));
  }

  void AjouterLigneAvecTVA(const TLigneLue& L, const std::string& Cpt, const std::string& Lib, Currency Deb, Currency Cre) {
    const bool debit = Cre == Currency();
    const TTVA t = LireTVACompte(Cpt, L.Date, debit);
    if (!t.Applique) {
      AjouterLigneVentilee(L, Cpt, Lib, Deb, Cre);
      return;
    }
    if (debit) {
      // The tax is the difference and is not computed by itself, so the two rows add up to the
      // exact amount: 100.00 at 20 % gives 83.33 and 16.67. At a zero rate the difference is zero
      // and AjouterLigneVentilee drops that row.
      const Currency h = HorsTaxe(Deb, t.Taux);
      AjouterLigneVentilee(L, Cpt, Lib, h, Currency());
      AjouterLigneVentilee(L, t.Deductible, Lib, Deb - h, Currency());
    } else {
      const Currency h = HorsTaxe(Cre, t.Taux);
      AjouterLigneVentilee(L, Cpt, Lib, Currency(), h);
      AjouterLigneVentilee(L, t.Collecte, Lib, Currency(), Cre - h);
    }
  }

  // The default is chosen before the tag is replaced, so a [CPT_LIB] in either text is filled in.
  static std::string LibelleVentile(const std::string& Lib, const std::string& Defaut, const std::string& LibCompte) {
    const std::string l = Lib.empty() ? Defaut : Lib;
    return Remplacer(l, "[CPT_LIB]", LibCompte);
  }

  // The amounts a split rule finds; false when the split does not apply.
  bool Decouper(const TLigneLue& L, const TRegleBanque& R, std::vector<std::string>& Champs, Currency& C, Currency& G,
                Currency (&Ak)[5]) {
    Champs.clear();
    size_t debut = 0;
    // Empty fields are kept, since the meaning of a field is its position: "a;;b" gives three.
    for (;;) {
      const size_t fin = R.RegParam.find(';', debut);
      Champs.push_back(R.RegParam.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
    const bool quatre = R.RegCode == re4;
    // For re4: 0 the text to search, 1-5 keywords, 6-10 labels, 11-15 accounts, 16 the separator.
    // For the others: 0 the keyword of C, 1 that of G, 2 the text to search, 3 the label, 4 the
    // account, 5 the separator. Padding makes a short parameter read as empty fields and keeps the
    // indexes in range.
    Champs.resize(std::max<size_t>(Champs.size(), quatre ? 17 : 6));
    const std::string zone = Trim(quatre ? Champs[0] : Champs[2]);
    const std::string separateur = quatre ? Champs[16] : Champs[5];
    std::string texte;
    const bool complementaire = zone == "Libellé complémentaire";
    if (zone == "Libellé")
      texte = L.Libelle;
    else if (complementaire)
      texte = L.Complement;
    else
      return false;
    const Currency A = L.Credit != Currency() ? L.Credit : L.Debit;
    try {
      if (!quatre) {
        C = ExtraireMontant(MontantApresMotCle(Champs[0], texte, separateur));
        G = ExtraireMontant(MontantApresMotCle(Champs[1], texte, separateur));
        // Clears the last two digits of the raw value by integer division: 12345678 becomes
        // 12345600.
        if (complementaire) C = Currency::DepuisBrut(C.Brut() / 100 * 100);
      } else {
        for (int k = 0; k < 5; ++k) Ak[k] = ExtraireMontant(MontantApresMotCle(Champs[1 + k], texte, separateur));
      }
    } catch (const std::exception&) {
      // Amounts read before the failure are wiped, and the caller writes the line unsplit.
      C = G = Currency();
      for (Currency& a : Ak) a = Currency();
      return false;
    }
    // A line without an amount can be split by re4 alone; the other codes compare the amounts
    // found with A.
    if (A == Currency()) return quatre && std::any_of(std::begin(Ak), std::end(Ak), [](Currency a) { return a != Currency(); });
    const double pc = A.EnDouble() != 0 ? C.EnDouble() / A.EnDouble() * 100 : 0;
    bool valide = false;
    // For a line of 97: re1 finds C = 3, accepted as under 5 % of 97; re2 finds G = 100 and C = 3
    // and needs 100 - 3 to be exactly 97; re3 finds G = 100, where the missing 3 is under 5 % of
    // 100. re4 needs one amount other than zero.
    switch (R.RegCode) {
      case re1: valide = C != Currency() && pc < 5; break;
      case re2: valide = C != Currency() && G != Currency() && pc < 5 && A == G - C; break;
      case re3: valide = G != Currency() && (G - A).EnDouble() / G.EnDouble() * 100 < 5; break;
      case re4: valide = std::any_of(std::begin(Ak), std::end(Ak), [](Currency a) { return a != Currency(); }); break;
      default: return false;
    }
    return valide && (C > Currency() || G > Currency() || quatre);
  }

  void Ecrire(const TLigneLue& L, std::string Cpt, const std::string& LibEcr, std::string Nature, const TRegleBanque* Split,
              bool CopierLib = false) {
    TTVA tva;
    // Both markers overrule what the caller chose: the line is ignored, with no account and no
    // split. The one in the complement is found in any letter case.
    if (Trim(Cpt) == "#IGNORER" || UpperCase(L.Complement).find("#COMPTABILISE") != std::string::npos) {
      Nature = "I";
      Cpt.clear();
      Split = nullptr;
    }
    if (!Cpt.empty()) {
      // Outside export, an account that is not a whole number keeps its length and its letters.
      if (FExport || KELChaine::EstUnEntier(Cpt)) Cpt = AjusterCompte(Cpt);
      if (EstCompteCollectif(Cpt)) {
        // The line is still written, but without an account, and the message is shown at the end
        // of the run.
        Erreur(Format("Le compte : \"%s\" est un compte collectif pour ce dossier, affectation de compte non effectuée  !", Cpt));
        Cpt.clear();
      } else if (Nature != "I") {
        tva = LireTVACompte(Cpt, L.Date, L.Credit == Currency());
      }
    }
    FOrdre = 0;
    // An index and not a reference: the parts added below may move the rows in memory.
    size_t indice = M.FLignes.size();
    {
      TLigneVentilee& v = Ajouter(L);
      v.KEL_LI_CPT = Cpt;
      v.KEL_LI_PIE = v.KEL_LI_PIEM = L.Piece;
      v.KEL_LI_LIB = L.Libelle;
      v.KEL_LI_LIBM = LibEcr;
      // "O" marks a line handled by a rule or left without an account, "P" one filled from a
      // learned label, "I" an ignored one. Further down "M" marks the head of a split and "A" its
      // parts.
      v.KEL_LI_NAT = v.KEL_LI_NATM = Nature;
      v.KEL_LI_DAT = L.Date;
      // Both sets start equal. The names ending in M hold the proposal and may change below; the
      // others keep what the bank sent, which is what duplicates are later compared with.
      v.KEL_LI_DEB = v.KEL_LI_DEBM = L.Debit;
      v.KEL_LI_CRE = v.KEL_LI_CREM = L.Credit;
    }
    std::vector<std::string> champs;
    Currency C, G, Ak[5];
    if (Split != nullptr && Decouper(L, *Split, champs, C, G, Ak)) {
      TLigneVentilee& v = M.FLignes[indice];
      v.KEL_LI_NATM = "M";
      v.KEL_LI_LIBM = L.Libelle;
      v.KEL_LI_CPT.clear();
      // The head keeps the bank's amounts but proposes none, because the parts carry them all.
      v.KEL_LI_DEBM = v.KEL_LI_CREM = Currency();
      const bool credit = L.Credit != Currency();
      const Currency A = credit ? L.Credit : L.Debit;
      const std::string libCompte = LibelleCompte(CompleterCompteReleve(Cpt));
      if (Split->RegCode != re4) {
        // Works out the amount the rule did not look for. A credit of 97 with C = 3 gives G = 100:
        // 100 is credited to the line's account and 3 debited to the account of field 4, which
        // nets to 97.
        if (Split->RegCode == re1) G = A + C;
        if (Split->RegCode == re3) C = G - A;
        AjouterLigneAvecTVA(L, Cpt, LibEcr, credit ? Currency() : G, credit ? G : Currency());
        const std::string compte = Trim(champs[4]);
        AjouterLigneAvecTVA(L, compte, LibelleVentile(champs[3], L.Libelle, libCompte), credit ? C : Currency(),
                            credit ? Currency() : C);
      } else {
        const bool cote = L.Credit > Currency();
        const Currency montant = cote ? L.Credit : L.Debit;
        Currency somme;
        for (int k = 0; k < 5; ++k) {
          somme += Ak[k];
          AjouterLigneAvecTVA(L, Trim(champs[11 + k]), LibelleVentile(champs[6 + k], L.Libelle, libCompte),
                              cote ? Currency() : Ak[k], cote ? Ak[k] : Currency());
        }
        // What the five amounts do not cover goes to the line's own account: 100 with parts of 30
        // and 20 leaves 50. If they cover it exactly, no row is added.
        const Currency reste = montant - somme;
        if (reste != Currency())
          AjouterLigneAvecTVA(L, Cpt, LibelleVentile(LibEcr, L.Libelle, libCompte), cote ? Currency() : reste,
                              cote ? reste : Currency());
      }
      // Leaves before the VAT step: the parts have had theirs in AjouterLigneAvecTVA, and a second
      // pass would count it twice.
      return;
    }
    // Here the head keeps its account with the net amount, and one part takes the tax: a debit of
    // 120.00 at 20 % proposes 100.00 on the head and 20.00 on the VAT account.
    if (tva.Applique) {
      TLigneVentilee& v = M.FLignes[indice];
      v.KEL_LI_NATM = "M";
      v.KEL_LI_LIBM = LibEcr;
      if (L.Debit == Currency()) {
        const Currency h = HorsTaxe(L.Credit, tva.Taux);
        v.KEL_LI_CREM = h;
        AjouterLigneVentilee(L, tva.Collecte, LibEcr, Currency(), L.Credit - h);
      } else {
        const Currency h = HorsTaxe(L.Debit, tva.Taux);
        // Set before the VAT row is added, after which v may no longer point to the head.
        v.KEL_LI_DEBM = h;
        AjouterLigneVentilee(L, tva.Deductible, LibEcr, L.Debit - h, Currency());
      }
    }
    if (!Cpt.empty() && CopierLib) {
      // Looked up again for the same reason. The VAT row was added earlier, so it keeps the label
      // without the complement.
      TLigneVentilee& v = M.FLignes[indice];
      v.KEL_LI_LIBM = Trim(Trim(v.KEL_LI_LIBM) + " " + Trim(v.KEL_LI_LIBCPLT));
    }
  }
};

void TDataModuleKELBank::KELBanqueVentilation(int32_t ReleveCode, const std::string& ContenuReleve, bool LIgnore) {
  FLignes.clear();
  std::string contenu;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CONTENU FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsInteger(ReleveCode);
    q->Open();
    q->First();
    // The statement must exist even when the caller supplies the content. FLignes is already empty
    // by then, so no earlier proposal remains after this error.
    if (q->Eof()) throw EGestion(Format("Code relevé %d non trouvé !", ReleveCode));
    contenu = q->FieldByName("KEL_CONTENU").AsString();
  }
  FErreurs.Liste().Vider();
  // A text given by the caller takes the place of the stored one, which allows an edited memo to
  // be allocated before it is saved.
  FReleveMemo = LignesMemo(ContenuReleve.empty() ? contenu : ContenuReleve);
  FCodeReleve = ReleveCode;
  // This and FCodeReleve must be set before the run, as ChargerDoublons reads both.
  CtrlLigneIgnore = LIgnore;
  TAttente attente("AttenteVentilation");
  attente.SetTexte(TexteAttenteVentilation);
  // One step per memo line, matching the SetPosition call in TVentilation::Executer.
  attente.SetValeurMax(static_cast<int>(FReleveMemo.size()));
  attente.SurTraitement = [this](TAttente* Sender) { TVentilation(*this).Executer(Sender); };
  attente.Executer();
  FReleveMemo.clear();
  // Shown once, after the last line, so that messages do not interrupt the run.
  if (!FErreurs.Liste().EstVide()) FErreurs.AfficherModal();
}

// RelAExclure keeps a statement from learning from its own earlier allocation.
void TDataModuleKELBank::ConstruireKbmRechRel(int32_t RelAExclure) {
  FAppris.clear();
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT KEL_LI_LIB, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_OPE, KEL_LI_CPT FROM KEL_BANQUE_LIGNE WHERE (KEL_LI_CPT <> \"\") "
             "AND (KEL_LI_CPT IS NOT NULL) AND (KEL_CODE <> %d) ORDER BY KEL_LI_CODE DESC, KEL_LI_LOT DESC, KEL_LI_ORDRE DESC",
             RelAExclure));
  // Read from the most recent line back: the first account met for a key is the one kept.
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cle = Trim(q->FieldByName("KEL_LI_LIB").AsString()) + ";" +
                            MontantMemo(q->FieldByName("KEL_LI_DEB").AsCurrency().Arrondir(2)) + ";" +
                            MontantMemo(q->FieldByName("KEL_LI_CRE").AsCurrency().Arrondir(2)) + ";" +
                            Trim(q->FieldByName("KEL_LI_OPE").AsString());
    // emplace does nothing when the key is already there, which is what lets the most recent
    // account win.
    FAppris.emplace(cle, Trim(q->FieldByName("KEL_LI_CPT").AsString()));
  }
  // Set after the last row, so a first reading that throws does not pass for a complete one.
  FApprisCharge = true;
}

}  // namespace kel
