// The import of the VAT returns read back from the tax portal (see ScrapingTVA.h).
#include "vat/returns/ScrapingTVA.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// These boxes are also in OperationsCA3, so the split must test this list first; otherwise exempt
// amounts would be spread as taxable operations.
constexpr const char* ExonereesCA3 = "04;05;5A;06;6A;6B;07;7A;7B;E1;E2;E3;E4;E5;E6;F1;F2;F3;F4;F5;F6;F7;F8;F9";
constexpr const char* OperationsCA3 =
    "01;02;2A;2B;2D;03;3A;3B;3C;04;05;5A;06;6A;6B;07;7A;7B;A1;A2;A3;A4;A5;B1;B2;B3;B4;B5;E1;E2;E3;E4;E5;E6;F1;F2;F3;F4;"
    "F5;F6;F7;F8;F9";
constexpr const char* TauxCA3 = "08;8A;09;9B;9C;10;11;12;13;14;15;P1;P2;I1;I2;I3;I4;I5;I6;T1;T2;TC;T3;T4;T5;T6;T7";
// Narrower than OperationsCA3: the exempt boxes, 3C and B5 are left out of the total compared with
// the rate bases, though 3C and B5 are still split as operations.
constexpr const char* TotalOperationsCA3 = "01;02;2A;2B;2D;03;3A;3B;A1;A2;A3;A4;A5;B1;B2;B3;B4";
constexpr const char* TotalBasesCA3 = "08;8A;09;9B;9C;10;11;12;13;14;P1;P2;I1;I2;I3;I4;I5;I6;T1;T2;TC;T3;T4;T5;T6;T7";
// Used twice: to recognise operation boxes in the split, and to find the accounts whose CPT_CA3
// supplies the VAT code.
constexpr const char* IntraComCA3 = "03;B2;2A;A3";
constexpr const char* AutoLiquidationCA3 = "2B;A4";

// One box of a return during the split.
struct TEnregLigneCerfa {
  // The LCT_CODE of the stored box, which the SAISIE_HT rows refer to.
  int32_t Code = 0;
  std::string Ref;
  // The pre-tax amount (LCT_HT); a box kept only for its tax has zero here.
  Currency Montant;
};

// Every write of the import goes through here, on the accounting database, so it belongs to
// whichever TTransactionEcriture block the caller has open.
void ExecuterScraping(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }

// The service writes its amounts with a point or a comma; anything else is no amount.
Currency Montant(const std::string& Texte, const std::string& Zone) {
  // The text is tried as it stands first, and only on refusal with points and commas exchanged: if
  // "12.5" is refused, "12,5" is tried. The error message quotes the text as received, not the
  // exchanged one.
  std::string t = Trim(Texte);
  Currency valeur;
  if (TryStrToCurr(t, valeur)) return valeur;
  for (char& c : t) {
    if (c == '.') c = ',';
    else if (c == ',') c = '.';
  }
  if (TryStrToCurr(t, valeur)) return valeur;
  throw EGestion(Format("Le montant \"%s\" de la case %s n'est pas un nombre !", Texte, Zone));
}

// An absent or null member gives an empty text. A value that is not a string gives its JSON form,
// so a date sent as the number 20240301 reads the same as the string "20240301".
std::string TexteJSON(const nlohmann::ordered_json& Objet, const char* Membre) {
  const auto it = Objet.find(Membre);
  if (it == Objet.end() || it->is_null()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// The wait window is optional: with a null pointer the work runs without progress texts.
void ChangerTexteAttente(TAttente* Attente, const std::string& Texte) {
  if (Attente != nullptr) Attente->SetTexte(Texte);
}

}  // namespace

// Results 0 to 2 are cast to TTypeTVA in AjouterLigneCerfa, so they must stay aligned with that
// enumeration. 3 covers every other form, for which no list of operation boxes is loaded; only 0
// leads to the split.
int32_t TScrapingTVA::TypeTVADeclaration(const std::string& Type) {
  if (Type == "3310CA3G" || Type == "3310CA3" || Type == "3310A") return 0;
  if (Type == "3517SCA12") return 1;
  if (Type == "3517BCA12A") return 2;
  return 3;
}

// False for the boxes listed as calculated on the two CA3 forms. The comparison is on the exact
// type, so 3310A, although in the same family, has all its boxes taken as typed, like the
// remaining forms.
bool TScrapingTVA::EstZoneSaisie(const std::string& Type, const std::string& Zone) {
  static const std::vector<std::string> ca3 = {"23", "25", "27", "28", "32", "AA", "AB", "16"};
  static const std::vector<std::string> groupe = {"G23", "G25", "G27", "G28", "G32", "121"};
  const std::vector<std::string>* calculees = Type == "3310CA3" ? &ca3 : Type == "3310CA3G" ? &groupe : nullptr;
  return calculees == nullptr || std::find(calculees->begin(), calculees->end(), Zone) == calculees->end();
}

void TScrapingTVA::Executer() {
  TAttente attente("AttenteScrapingTVA");
  // The work is attached before Executer starts the window, which passes itself back as Sender for
  // the progress texts.
  attente.SurTraitement = [this](TAttente* Sender) { RecupererDeclarations(Sender); };
  attente.Executer();
}

// Each return goes through date check, creation, boxes, commit, then split for the CA3 family. An
// exception ends the whole loop: the returns already committed stay, those after it are not read.
// Erreurs receives the success messages as well as the failures, so a non-empty list does not mean
// that the import failed.
void TScrapingTVA::RecupererDeclarations(TAttente* Attente) {
  Erreurs.clear();
  ChangerTexteAttente(Attente, "Récupération des déclarations...");
  try {
    const std::string json = ObtenirJSON ? ObtenirJSON() : std::string();
    KELLog::Ecrire("TScrapingTVA.RecupererDeclarations", json);
    // An empty answer, or no ObtenirJSON set, ends the import without a message.
    if (Trim(json).empty()) return;
    // Members in the order the service sent them: a switched code holds for the boxes after it.
    const nlohmann::ordered_json declarations = nlohmann::ordered_json::parse(json);
    if (!declarations.is_array()) throw EGestion("La réponse du service n'est pas une liste de déclarations !");
    for (const nlohmann::ordered_json& d : declarations) {
      if (!d.is_object()) throw EGestion("La réponse du service n'est pas une liste de déclarations !");
      const std::string type = TexteJSON(d, "Type");
      const int32_t famille = TypeTVADeclaration(type);
      const std::string debut = TexteJSON(d, "DateDebut");
      // The expected start is yyyymm: "20240301" gives "2024" and "03". The size test before the
      // second substr matters, because a start position beyond the end of a short text would throw
      // out_of_range.
      const std::string annee = debut.substr(0, 4);
      const std::string mois = debut.size() > 4 ? debut.substr(4, 2) : std::string();
      int32_t a = 0, m = 0;
      // The lengths are checked as well as the numbers: "20245" is refused for its one-digit
      // month, and "2024-03-01" because its month text is "-0".
      if (!TryStrToInt(annee, a) || !TryStrToInt(mois, m) || annee.size() != 4 || mois.size() != 2 || m < 1 || m > 12)
        throw EGestion(Format("La date de début \"%s\" de la déclaration n'est pas correcte !", debut));
      ChangerTexteAttente(Attente, "Création de la déclaration...");
      // The return and its boxes go together: a box that fails takes its return with it.
      TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
      const int32_t code = CreerDeclaration(annee, mois, TexteJSON(d, "DateDepot"), type);
      // CreerDeclaration gives -1 when the month is already stored. Nothing has been written then,
      // so the block is left without Valider and the loop goes on to the next return.
      if (code < 1) {
        Erreurs.push_back("Impossible d'ajouter la déclaration de TVA du " + mois + "/" + annee + " car elle existe déjà");
        continue;
      }
      ChangerTexteAttente(Attente, "Alimentation de la déclaration...");
      const auto zones = d.find("Zones");
      if (zones != d.end() && zones->is_object())
        for (auto z = zones->begin(); z != zones->end(); ++z)
          AjouterLigneCerfa(code, type, famille, z->is_string() ? z->get<std::string>() : z->dump(), z.key());
      // Committed before the split, so a return whose split fails is kept with its boxes.
      bloc.Valider();
      Erreurs.push_back("Déclaration de TVA du " + mois + "/" + annee + " ajoutée avec succès");
      // The split reads CA3 boxes: the other forms keep their boxes alone.
      if (famille == 0) {
        ChangerTexteAttente(Attente, "Ventilation de la déclaration...");
        VentilerDeclaration(code, a, m);
      }
    }
  } catch (const std::exception& e) {
    Erreurs.push_back("Erreur lors de la récupération des déclarations de TVA : ");
    Erreurs.push_back(e.what());
    // Logging may fail too; its exception must not leave the handler, since the message is already
    // in Erreurs.
    try {
      KELLog::Ecrire("TScrapingTVA.RecupererDeclarations", e.what());
    } catch (const std::exception&) {
      // The lines above say it already.
    }
  }
}

// Must run inside the caller's transaction, with Annee and Mois already checked as numbers. The
// header counts as transmitted as soon as a filing date is present, whatever its text.
int32_t TScrapingTVA::CreerDeclaration(const std::string& Annee, const std::string& Mois, const std::string& DateDepot,
                                       const std::string& Type) {
  const int32_t a = StrToInt(Annee), m = StrToInt(Mois);
  // The test ignores the form and the kind: a second return for the same month in one answer, say
  // a 3310A after a 3310CA3, is reported as existing too.
  if (KELBdd::ExisteClause("DB_D_COMPTA", "CERFA_TVA", Format("WHERE CT_ANNEE = %d AND CT_MOIS = %d", a, m))) return -1;
  const bool groupe = Type == "3310CA3G";
  const bool acompte = Type == "3525BIS" || Type == "3514";
  // An ordinary taxable person's return: without its kind the return would be left out of every reading of the
  // periodic returns (declared VAT, recaps, web copy), which take the kinds below 2.
  ExecuterScraping(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_TRANSMIS, CT_GROUPE, CT_ACOMPTE, CT_SCRAPING_TVA, "
                  "CT_ASSUJETTI) VALUES (%d, %d, %s, %s, %s, TRUE, 0)",
                  a, m, BooleenSQLTVA(!DateDepot.empty()), BooleenSQLTVA(groupe), BooleenSQLTVA(acompte)));
  // The insert gives no key back, so it is read again. The existence test above leaves one row for
  // the month, which makes MAX pick the new one.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT MAX(CT_CODE) FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d", a, m));
  if (q->Eof() || q->Fields()[0]->IsNull())
    throw EGestion(Format("La déclaration de TVA %.2d/%d n'a pas été trouvée !", m, a));
  return q->Fields()[0]->AsInteger();
}

void TScrapingTVA::AjouterLigneCerfa(int32_t CtCode, const std::string& Type, int32_t Famille, const std::string& Valeur,
                                     const std::string& Zone) {
  // Only these exact texts are skipped; "0.00" goes on and is stored as a row.
  if (Valeur.empty() || Valeur == "\t" || Valeur == "0") return;
  Currency base, taxe;
  const size_t tab = Valeur.find('\t');
  std::string operations;
  if (Famille <= 2) LignesCerfaOperations(operations, static_cast<TTypeTVA>(Famille));
  // A tab separates base and tax: "1000\t200" gives LCT_HT 1000 and LCT_TVA 200. A single amount
  // is a base for an operation box and a tax for another typed box. A calculated box gets neither,
  // so its row is stored with both amounts at zero.
  if (tab != std::string::npos) {
    base = Montant(Valeur.substr(0, tab), Zone);
    taxe = Montant(Valeur.substr(tab + 1), Zone);
  } else if (ReferenceDansListe(Zone, operations)) {
    base = Montant(Valeur, Zone);
  } else if (EstZoneSaisie(Type, Zone)) {
    taxe = Montant(Valeur, Zone);
  }
  ExecuterScraping(Format("INSERT INTO LIGNE_CERFA_TVA (LCT_REF, LCT_HT, LCT_TVA, CT_CODE) VALUES (%s, %s, %s, %d)",
                  TexteSQLTVA(Zone), ReelSQLTVA(base), ReelSQLTVA(taxe), CtCode));
}

// Clears FOK but does not stop the split: the caller must return afterwards, which abandons the
// queued rows.
void TScrapingTVA::SignalerErreurVentilation(const std::string& Message) {
  FOK = false;
  Erreurs.push_back("Ventilation automatique : " + Message);
}

void TScrapingTVA::ObtenirCodeIntraCom(TDateTime Date) {
  if (IntraComDejaRecupere) return;
  // Set before the query so that a search without result is not repeated either; the code then
  // stays as it was and the split tests it for blank.
  IntraComDejaRecupere = true;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT TVA_CODE FROM COMPTE WHERE CPT_CA3 IN (%s) ORDER BY CPT_CODE",
                            ListeCodesEntreGuillemets(IntraComCA3)));
  // The first account in CPT_CODE order decides, even if other accounts of these boxes carry
  // another code.
  if (!q->Eof()) TVACodeIntraCom = q->Fields()[0]->AsString();
  if (!TVACodeIntraCom.empty()) LireTauxTVA(TVACodeIntraCom, TVATauxIntraCom, Date);
}

void TScrapingTVA::ObtenirCodeAutoLiquide(TDateTime Date) {
  if (AutoLiquideDejaRecupere) return;
  // Same single lookup as for the intra-community code, with its own flag, code and rate.
  AutoLiquideDejaRecupere = true;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT TVA_CODE FROM COMPTE WHERE CPT_CA3 IN (%s) ORDER BY CPT_CODE",
                            ListeCodesEntreGuillemets(AutoLiquidationCA3)));
  if (!q->Eof()) TVACodeAutoLiquide = q->Fields()[0]->AsString();
  if (!TVACodeAutoLiquide.empty()) LireTauxTVA(TVACodeAutoLiquide, TVATauxAutoLiquide, Date);
}

// Links the pre-tax amounts of the operation boxes to VAT codes, as SAISIE_HT rows. This is
// possible only when one side has a single box: one operation over several rates, or several
// operations at one rate. The rows are queued as SQL and written together at the end, so any
// refusal on the way leaves the return without split rows.
void TScrapingTVA::VentilerDeclaration(int32_t CtCode, int32_t Annee, int32_t Mois) {
  // Codes and rates are looked up at the last day of the month, 29 February for 02/2024.
  const TDateTime d = EncodeDate(Annee, Mois, KELDateHeure::NbJoursMois(Mois, Annee));
  FOK = true;
  std::vector<TEnregLigneCerfa> exonerees, operations, taux;
  Currency totalOperations, totalBases;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT * FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d ORDER BY LCT_CODE", CtCode));
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency ht = MontantChampTVA(q->FieldByName("LCT_HT"));
      // A box with both amounts at zero would count in the sizes tested below and could turn a
      // solvable split into a refusal.
      if (ht == Currency() && MontantChampTVA(q->FieldByName("LCT_TVA")) == Currency()) continue;
      const TEnregLigneCerfa l{q->FieldByName("LCT_CODE").AsInteger(), q->FieldByName("LCT_REF").AsString(), ht};
      if (ReferenceDansListe(l.Ref, ExonereesCA3)) exonerees.push_back(l);
      else if (ReferenceDansListe(l.Ref, OperationsCA3)) operations.push_back(l);
      else if (ReferenceDansListe(l.Ref, TauxCA3)) taux.push_back(l);
      if (ReferenceDansListe(l.Ref, TotalOperationsCA3)) totalOperations += ht;
      if (ReferenceDansListe(l.Ref, TotalBasesCA3)) totalBases += ht;
    }
  }
  // With 01 at 1000, B2 at 500 and 08 at 1500 both totals are 1500 and the split goes on. A
  // negative total of bases is not compared.
  if (totalBases >= Currency() && totalBases != totalOperations) {
    SignalerErreurVentilation(
        "Le total des bases hors taxes ligne 08 à 14 doit être égal au total des opérations imposables ligne 01 à 3B");
    return;
  }
  std::vector<std::string> requetes;
  const auto ligne = [&](int32_t LctCode, const std::string& Code, Currency Taux, Currency Base) {
    requetes.push_back(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_SAISIE, SH_DATE_TAUX) VALUES "
                              "(%d, %s, %s, %s, %s)",
                              LctCode, TexteSQLTVA(Code), ReelSQLTVA(Taux), ReelSQLTVA(Base),
                              DateSQLTVA(DateValiditeTVA(Code, Taux, d))));
  };
  // The code and rate whose collected box is that of the rate line.
  const auto codeDeLigne = [&](const TEnregLigneCerfa& l, TInfosTVA& Infos) {
    Infos = TInfosTVA();
    if (LireInfosTVA("TVA_CA3_COL", l.Ref, d, Infos) && !Trim(Infos.Code).empty()) return true;
    SignalerErreurVentilation("Référence \"" + l.Ref + "\" introuvable dans le paramétrage de TVA ou mal paramétrée.");
    return false;
  };
  // One operation takes a row per rate line, with that line's base: 01 at 1500 with 08 at 1000 and
  // 10 at 500 gives two rows on box 01.
  if (operations.size() == 1) {
    for (const TEnregLigneCerfa& t : taux) {
      TInfosTVA infos;
      if (!codeDeLigne(t, infos)) return;
      ligne(operations.front().Code, infos.Code, infos.Taux, t.Montant);
    }
  } else if (taux.size() == 1) {
    // One rate line: each operation keeps its own amount and takes the line's code, unless its box
    // belongs to the intra-community or self-assessed lists, whose code comes from the accounts.
    TInfosTVA infos;
    if (!codeDeLigne(taux.front(), infos)) return;
    std::string code = infos.Code;
    Currency tauxCourant = infos.Taux;
    for (const TEnregLigneCerfa& o : operations) {
      if (ReferenceDansListe(o.Ref, IntraComCA3)) {
        ObtenirCodeIntraCom(d);
        code = TVACodeIntraCom;
        tauxCourant = TVATauxIntraCom;
      } else if (ReferenceDansListe(o.Ref, AutoLiquidationCA3)) {
        ObtenirCodeAutoLiquide(d);
        code = TVACodeAutoLiquide;
        tauxCourant = TVATauxAutoLiquide;
      }
      // Reached when no account is set on the boxes of the list, or when the account found has no
      // code.
      if (Trim(code).empty()) {
        SignalerErreurVentilation(
            "Le paramétrage des comptes HT actuel ne permet pas la récupération des codes de TVA autoliquidée.");
        return;
      }
      ligne(o.Code, code, tauxCourant, o.Montant);
    }
  } else {
    // With several boxes on both sides, the amounts alone do not tell which operation bears which
    // rate.
    SignalerErreurVentilation("Impossible");
    return;
  }
  // All exempt boxes share one code. If it cannot be found, the taxable rows queued above are
  // dropped as well.
  if (!exonerees.empty()) {
    TInfosTVA infos;
    if (!LireInfosTVA("TVA_CPT_COLLECTEE", "ONI", d, infos) || Trim(infos.Code).empty()) {
      SignalerErreurVentilation("Impossible de déterminer le code de TVA exonéré avec le paramétrage des codes de TVA.");
      return;
    }
    for (const TEnregLigneCerfa& e : exonerees) ligne(e.Code, infos.Code, infos.Taux, e.Montant);
  }
  if (!FOK) return;
  // One block for all rows: a failing insert must not leave a partly split return, which
  // ChargerErreursScraping would take for a split one.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  for (const std::string& r : requetes) ExecuterScraping(r);
  bloc.Valider();
}

// A missing table, a closed one, an absent field and a blank login all count as not configured.
bool ScrapingTVAParametre() {
  TMemTable* cabinet = TablesDossier().CABINET_PARAMETRE;
  if (cabinet == nullptr || !cabinet->Active()) return false;
  const TField* f = cabinet->FindField("CAB_LOG_SCRAP");
  return f != nullptr && !Trim(f->AsString()).empty();
}

// COUNT(SH_CODE) skips the nulls of the outer join, so 0 means that no box of the return has a
// split row; a single one is enough to leave the return out. Returns without any box do not
// appear, as the query starts from LIGNE_CERFA_TVA.
std::set<int32_t> ChargerErreursScraping() {
  std::set<int32_t> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CT_CODE, COUNT(SH_CODE) AS NB_LIGNE FROM LIGNE_CERFA_TVA LEFT OUTER JOIN SAISIE_HT ON "
      "LIGNE_CERFA_TVA.LCT_CODE = SAISIE_HT.LCT_CODE GROUP BY CT_CODE");
  for (q->First(); !q->Eof(); q->Next())
    if (q->Fields()[1]->AsInteger() == 0) codes.insert(q->Fields()[0]->AsInteger());
  return codes;
}

}  // namespace kel
