// The commands of a disposal line (see CessionVMP.h).
#include "yearend/holdings/CessionVMP.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/holdings/VMP.h"

namespace kel {

namespace {

// Handles a disposal line of the register: it computes the gain or loss, generates or deletes the
// matching accounting entry, and clears the history up to the line's date. The commands start by
// reading the line with its security, and a missing line ends them with an exception. Lines live
// in the revision database and entries in the accounting one; they are joined by
// LGN_VMP_ECR_CODE_PMV, where 0 means no entry. This constant is the reference given to generated
// entries and searched for to recognise them, so both uses must keep the same text.
constexpr const char* ReferenceCession = "ORI_RVMP_Cession";

// The time of day is dropped, so bounds are whole days.
std::string DateSqlCession(TDateTime Date) { return KELValSQLJet::Instance().LaDate(std::floor(Date)); }

std::string Texte(TKELQuery& Q, const char* Nom) {
  return Q.FieldByName(Nom).IsNull() ? std::string() : Trim(Q.FieldByName(Nom).AsString());
}
double Reel(TKELQuery& Q, const char* Nom) { return Q.FieldByName(Nom).IsNull() ? 0 : Q.FieldByName(Nom).AsFloat(); }

// A line of the register with its security's code, category and account.
struct TLigneCession : TLigneVMP {
  int32_t VMP = 0;
  std::string Categ, Compte;
};

// The inner join means that a line whose security is gone is reported as not found too. Null
// columns are read as 0 or as an empty text, so callers need no null tests.
TLigneCession LireLigne(int32_t LgnCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT LIGNE_VMP.VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE, LGN_VMP_ECR_CODE_PMV, "
             "VMP_CATEG, VMP_CPT FROM LIGNE_VMP INNER JOIN VMP ON VMP.VMP_CODE = LIGNE_VMP.VMP_CODE WHERE LGN_VMP_CODE = %d",
             LgnCode));
  q->First();
  if (q->Eof()) throw EGestion(Format("La ligne de la vmp \"%d\" n'a pas été trouvée !", LgnCode));
  TLigneCession l;
  l.Code = LgnCode;
  l.VMP = q->Fields()[0]->AsInteger();
  l.Date = q->FieldByName("LGN_VMP_DATE").IsNull() ? 0 : q->FieldByName("LGN_VMP_DATE").AsDateTime();
  l.Mode = Texte(*q, "LGN_VMP_MODE");
  l.Montant = Currency::DepuisDouble(Reel(*q, "LGN_VMP_MONTANT"));
  l.Qte = Reel(*q, "LGN_VMP_QTE");
  l.EcrCodePMV = q->FieldByName("LGN_VMP_ECR_CODE_PMV").IsNull() ? 0 : q->FieldByName("LGN_VMP_ECR_CODE_PMV").AsInteger();
  l.Categ = Texte(*q, "VMP_CATEG");
  l.Compte = Texte(*q, "VMP_CPT");
  return l;
}

bool EcritureExiste(int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", EcrCode));
  q->First();
  return !q->Eof();
}

double NombreTitresMode(int32_t CodeVMP, TDateTime Date, const char* Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT Sum(LGN_VMP_QTE) AS NBR_TITRE FROM LIGNE_VMP WHERE ((VMP_CODE = %d) AND (LGN_VMP_DATE <= "
                              "%s) AND (LGN_VMP_MODE = \"%s\"))",
                              CodeVMP, DateSqlCession(Date).c_str(), Mode));
  q->First();
  // Sum gives null, not 0, when no line matches.
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsFloat();
}

}  // namespace

// Takes the first row whose flag agrees with the dossier's chart; with no such row all the
// accounts come back empty.
TParamVMP LireParamVMP() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC FROM VMP_PARAM");
  const bool npc = DossierSousNPC();
  for (q->First(); !q->Eof(); q->Next()) {
    if (TexteDrapeauVrai(Texte(*q, "VP_UTIL_NPC")) != npc) continue;
    return {Texte(*q, "VP_PROVISION"), Texte(*q, "VP_DOTATION"), Texte(*q, "VP_REPRISE"), Texte(*q, "VP_PRODUIT"),
            Texte(*q, "VP_CHARGE")};
  }
  return {};
}

// First in, first out: the quantity sold is matched with the oldest parcels still held, each at
// its own unit price. With 10 left at 10 and 10 at 12, selling 15 at 15 gives 10 x 5 + 5 x 3 = 65.
Currency ResultatCessionVMP(int32_t LgnCode) {
  const TLigneCession l = LireLigne(LgnCode);
  const double q = KELFormater::ArrondiDecimal(l.Qte, 4);
  const double s = TVMP::PrixUnitaire(l.Montant, q);
  // The parcels up to the disposal day, a purchase of that day whatever its line code; then the earlier
  // disposals taken from them in order.
  std::vector<TLotVMP> lots;
  for (const TLigneVMP& a : TVMP::Lignes(l.VMP, false)) {
    if (a.Mode != "A" || std::floor(a.Date) > std::floor(l.Date)) continue;
    lots.push_back({a.Qte, TVMP::PrixUnitaire(a.Montant, a.Qte), a.Date});
  }
  for (const TLigneVMP& c : TVMP::Lignes(l.VMP, false)) {
    if (c.Mode != "C") continue;
    // Disposals of the same day are ordered by line code. The strict comparison also keeps the
    // line being computed from being deducted from its own parcels.
    const bool avant = std::floor(c.Date) < std::floor(l.Date) || (std::floor(c.Date) == std::floor(l.Date) && c.Code < l.Code);
    if (avant) TVMP::ImputerCession(lots, 0, c.Qte);
  }
  // The gain itself, held as an amount after each parcel.
  Currency g;
  double r = q;
  for (TLotVMP& lot : lots) {
    if (r <= 0) break;
    // A parcel used up by earlier disposals stays in the list with nothing left and is passed
    // over.
    if (lot.Qte <= 0) continue;
    const double prise = std::min(lot.Qte, r);
    g += Currency::DepuisDouble(prise * s - prise * lot.PU);
    lot.Qte = KELFormater::ArrondiDecimal(lot.Qte - prise, 5);
    // Rounded to 5 decimals so that a floating-point residue does not count as a quantity still to
    // match.
    r = KELFormater::ArrondiDecimal(r - prise, 5);
  }
  return g;
}

// Collects both problems instead of stopping at the first, so the user sees them together. An
// empty list means the entry may be generated.
std::vector<std::string> VerifierGenerationCession(int32_t LgnCode) {
  const TLigneCession l = LireLigne(LgnCode);
  std::vector<std::string> erreurs;
  if (l.EcrCodePMV != 0) erreurs.emplace_back("Une écriture a déjà été générée pour cette cession.");
  if (l.Compte.empty()) erreurs.emplace_back("Le compte comptable n'est pas renseigné");
  return erreurs;
}

// A filled list tells why nothing was attempted. An empty one covers both a generated entry and a
// transfer that did not go through, so it is no proof that an entry exists.
std::vector<std::string> GenererEcritureCession(int32_t LgnCode, const std::function<void(TGenererEcritureAssistant&)>& Apercu) {
  std::vector<std::string> erreurs = VerifierGenerationCession(LgnCode);
  if (!erreurs.empty()) return erreurs;
  const TLigneCession l = LireLigne(LgnCode);
  const Currency g = ResultatCessionVMP(LgnCode);
  const TParamVMP p = LireParamVMP();
  int a, m, j;
  DecodeDate(l.Date, a, m, j);
  TGenererEcritureAssistant gen;
  gen.SousTitre = "Valeurs mobilières de placement";
  gen.SetFctCode("RVMP");
  // The entry takes the year and month of the disposal; the day is set on each line through j.
  gen.InitEcriture(a, m, MonnaieDossier(), JournalRevision(), false, ReferenceCession);
  const auto ligne = [&](const std::string& Compte, Currency Debit, Currency Credit) {
    gen.AjouterLigne(j, "", LibelleCompte(Compte), Debit, Credit, Compte, "", 0, "", "", -1);
  };
  const std::string titres = l.Compte;
  // A gain of 65 debits the security's account and credits the product account with 65; a loss
  // debits the charge account and credits the security's, with the sign turned so that amounts
  // stay positive. A zero result adds no line.
  if (g > Currency()) {
    const std::string produit = CompleterZerosCompte(p.Produit);
    ligne(titres, g, Currency());
    ligne(produit, Currency(), g);
  } else if (g < Currency()) {
    const std::string charge = CompleterZerosCompte(p.Charge);
    ligne(charge, -g, Currency());
    ligne(titres, Currency(), -g);
  }
  // The codes of the disposal entries already there: the new one is the one not among them.
  const auto codes = [] {
    std::vector<int32_t> c;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"") + ReferenceCession + "\"");
    for (q->First(); !q->Eof(); q->Next()) c.push_back(q->Fields()[0]->AsInteger());
    return c;
  };
  // Must be read before the transfer, or the new entry would already be in the list and could not
  // be told apart.
  const std::vector<int32_t> avant = codes();
  // A caller's function replaces the preview, which lets the command run without its window.
  if (Apercu)
    Apercu(gen);
  else
    gen.Previsualiser();
  if (!gen.Transfert()) return {};
  int32_t nouvelle = 0;
  for (int32_t c : codes())
    if (std::find(avant.begin(), avant.end(), c) == avant.end()) nouvelle = std::max(nouvelle, c);
  // The link is written only when a new code was found; otherwise the line stays free for another
  // generation.
  if (nouvelle > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = %d WHERE (LGN_VMP_CODE = %d)",
                                                nouvelle, LgnCode));
  return {};
}

// True means that the line has no entry left, including when it had none to begin with; false
// means that the user declined or the entry is still there.
bool SupprimerEcritureCession(int32_t LgnCode) {
  const TLigneCession l = LireLigne(LgnCode);
  if (l.EcrCodePMV == 0) return true;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'écriture de cette cession ?", mtConfirmation, mbYesNo, 0) !=
      mrYes)
    return false;
  // An entry already gone from the accounting database is not an error: the deletion is skipped
  // and only the link is cleared.
  if (EcritureExiste(l.EcrCodePMV)) SupprimerEcriture(l.EcrCodePMV, false, true, {}, true, false, true, false);
  // An entry the deletion refused keeps its link: the line must not be offered a second entry.
  if (EcritureExiste(l.EcrCodePMV)) return false;
  // Clears the link on each line of the security that points to this entry, not only on the line
  // asked for.
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("UPDATE LIGNE_VMP SET LGN_VMP_ECR_CODE_PMV = 0 WHERE ((LGN_VMP_ECR_CODE_PMV = %d) AND (VMP_CODE = %d))",
                             l.EcrCodePMV, l.VMP));
  return true;
}

// Replaces the history up to the line's date by what is still held. Disposals are deleted, and the
// oldest purchases are deleted or cut down by the quantity disposed of. Purchases of 10 for 100
// and 10 for 120 with 14 sold leave one purchase of 6 for 72.
bool SupprimerAnterioriteVMP(int32_t LgnCode) {
  const TLigneCession l = LireLigne(LgnCode);
  const double achetes = NombreTitresMode(l.VMP, l.Date, "A");
  const double cedes = NombreTitresMode(l.VMP, l.Date, "C");
  // Refused before the question: with more sold than bought, the purchases could not absorb the
  // disposals and the excess would be lost.
  if (cedes > achetes) {
    KelMessageDlg::Afficher("La somme des titres cédés ne peut être supérieure aux titres acquis !", mtWarning, mbOKSeul);
    return false;
  }
  if (KelMessageDlg::Afficher(Format("ATTENTION, vous allez mettre à jour l'antériorité de la vmp : \"%s\" jusqu'au %s !",
                                     l.Categ.c_str(), DateToStr(l.Date).c_str()),
                              mtConfirmation, mbYesNo, 0) != mrYes)
    return false;
  struct TLigne {
    int32_t Code;
    std::string Mode;
    Currency Montant;
    double Qte;
  };
  // The lines are copied and the query closed before anything is deleted. The order by date, then
  // code, makes the oldest purchases go first.
  std::vector<TLigne> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT LGN_VMP_CODE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE FROM LIGNE_VMP WHERE "
                                "((LGN_VMP_DATE <= %s) AND (VMP_CODE = %d)) ORDER BY LGN_VMP_DATE, LGN_VMP_CODE",
                                DateSqlCession(l.Date).c_str(), l.VMP));
    for (q->First(); !q->Eof(); q->Next())
      lignes.push_back({q->Fields()[0]->AsInteger(), Texte(*q, "LGN_VMP_MODE"), Currency::DepuisDouble(Reel(*q, "LGN_VMP_MONTANT")),
                        Reel(*q, "LGN_VMP_QTE")});
  }
  // The deletions and the reduced purchase are committed together by Valider, since half of them
  // would give a wrong holding.
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  double reste = cedes;
  const auto supprimer = [](int32_t Code) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE * FROM LIGNE_VMP WHERE (LGN_VMP_CODE = %d)", Code));
  };
  for (const TLigne& x : lignes) {
    // Every line that is not a purchase goes, whatever its mode; the quantity sold was already
    // summed into reste.
    if (x.Mode != "A") {
      supprimer(x.Code);
      continue;
    }
    if (reste == 0) continue;
    if (x.Qte <= reste) {
      // The rounding matters for the comparisons: 0.3 - 0.1 gives 0.19999999999999998, and without
      // it a purchase of 0.2 would be kept with a trace of a quantity instead of being deleted.
      reste = KELFormater::ArrondiDecimal(reste - x.Qte, 5);
      supprimer(x.Code);
      continue;
    }
    // The one purchase only partly used: it keeps its code and date, and its amount is recomputed
    // from its unit price. Later purchases are left untouched, since reste is then 0.
    const double qte = KELFormater::ArrondiDecimal(x.Qte - reste, 5);
    const Currency montant =
        KELFormater::ArrondiMonnetaire(TVMP::PrixUnitaire(x.Montant, KELFormater::ArrondiDecimal(x.Qte, 4)) * qte);
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE LIGNE_VMP SET LGN_VMP_MONTANT = %s, LGN_VMP_QTE = %s WHERE (LGN_VMP_CODE = %d)",
                                                KELValSQL::Monnaie(montant).c_str(), KELValSQL::Double(qte).c_str(), x.Code));
    reste = 0;
  }
  transaction.Valider();
  return true;
}

}  // namespace kel
