// The detail statements (see U_GenerationED.h).
#include "booklet/engine/U_GenerationED.h"

#include <memory>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_KELLangue.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"

namespace kel {

using plaquette::BaseTemp;
using plaquette::Joindre;

namespace {

// Used in EcrireComptes when FAnonymiser is set: an account that matches this list is shown as
// "COMPTE N°" plus its code instead of its label.
const char* const ComptesAnonymes = "641;644;421;425;455;457;621;622;625;422;424;426;427;456";
// Index k is the period here and in ColonnesBases, and the matching place in the two budget
// arrays, where 0 is B+2 and 2 is B. EcrireLigne walks the four arrays with a single k, so an
// entry moved in one of them would put amounts under the wrong column.
const char* const ColonnesPeriodes[] = {"N", "[N-1]", "[N-2]", "[N-3]", "[N-4]"};
const char* const ColonnesBudget[] = {"[B+2]", "[B+1]", "B", "[B-1]", "[B-2]"};
const char* const ColonnesBases[] = {"BASE_N", "[BASE_N-1]", "[BASE_N-2]", "[BASE_N-3]", "[BASE_N-4]"};
const char* const ColonnesBasesBudget[] = {"[BASE_B+2]", "[BASE_B+1]", "[BASE_B]", "[BASE_B-1]", "[BASE_B-2]"};

}  // namespace

// Constructing the object already drops and recreates the table of that name in the temporary
// database, so rows left there by an earlier instance are lost.
TGenerationED::TGenerationED(const std::string& NomTableED) {
  FNomTable = NomTableED;
  CreationTable();
}

TGenerationED::~TGenerationED() = default;

// Keeps plain pointers to the generation and to its balance builder, so Valeur must outlive their
// use here. With null, account ranges write nothing and titles only set the level labels.
void TGenerationED::SetGenerationES(TGenerationES* Valeur) {
  FGenerationES = Valeur;
  FCreationTableBalArc = Valeur == nullptr ? nullptr : Valeur->CreationTableBalArc();
}

void TGenerationED::CreationTable() {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  KELBdd::DetruireTableTemp("DB_TEMP", FNomTable);
  KELBdd::ExecuterSQL(
      BaseTemp(),
      Format("CREATE TABLE %s (VRE_NUM LONG, VRE_TYPE TEXT (1), NIVEAU1 TEXT (128), NIVEAU2 TEXT (128), DETAIL BIT, "
             "COMPTE TEXT (64), INTITULE TEXT (64), CODE_REG TEXT (32), FORMULE TEXT (240), N DOUBLE, [N-1] DOUBLE, "
             "[N-2] DOUBLE, [N-3] DOUBLE, [N-4] DOUBLE, BASE_N DOUBLE, [BASE_N-1] DOUBLE, [BASE_N-2] DOUBLE, "
             "[BASE_N-3] DOUBLE, [BASE_N-4] DOUBLE,[BASE_B+2] DOUBLE, [BASE_B+1] DOUBLE, [BASE_B] DOUBLE, "
             "[BASE_B-2] DOUBLE, [BASE_B-1] DOUBLE,[B+2] DOUBLE, [B+1] DOUBLE, B DOUBLE, [B-1] DOUBLE, [B-2] DOUBLE)",
             FNomTable));
  // VRE_NUM is the primary key and the reading order of the rows. It must be unique, which the
  // growing counter in EcrireLigne ensures.
  KELBdd::ExecuterSQL(BaseTemp(), Format("CREATE INDEX PrimaryKey ON %s (VRE_NUM) WITH PRIMARY", FNomTable));
  commun.RafraichirDBTemp();
}

// Conditions count as 0 here. The evaluator is run for the rows written while it reads the range
// tokens, and the value of the formula is dropped.
Currency TGenerationED::CalcFonction(const std::string&) { return Currency(); }

// Writes rows instead of summing: level 3 lists the entry lines of the range, levels 2 and 4 its
// accounts. The period of the token is ignored, because an account row carries all its periods at
// once. The 0 returned only lets the evaluation go on.
Currency TGenerationED::CalculerFourchette(int32_t, const std::string& De, const std::string& A, bool Negatif,
                                           int32_t TypeFourchette) {
  if (Niveau == 3)
    EcrireLignesEcritures(De, A, Negatif, TypeFourchette);
  else
    EcrireComptes(De, A, Negatif, TypeFourchette);
  return Currency();
}

// A grouping named inside a formula is expanded in turn, so its accounts are written under the
// titles current at that moment.
Currency TGenerationED::CalculerRegroupement(int32_t, const std::string& RegCode) {
  EvaluerFormule(RegCode);
  return Currency();
}

// The guard keeps RegCode marked until this method returns, so a grouping that reaches itself
// through its formula raises EGestion instead of nesting without end. The last argument leaves out
// the «@VALIDE[...]» condition, so it plays no part in which accounts are listed.
void TGenerationED::EvaluerFormule(const std::string& RegCode) {
  TGardeCycle garde(FEnCours, RegCode);
  std::string stat, f;
  FormuleRegroupement(RegCode, stat, f, true);
  TEvaluateur& e = Evaluateur();
  e.SetFormule(f);
  e.Calculer();
}

// Looks only at the first FNbAnnees periods. With FNbAnnees = 2, amounts of 0, 0, 50, 0, 0 count
// as null.
bool TGenerationED::MontantsNuls(const std::array<Currency, 5>& Montants) const {
  for (int32_t k = 0; k < FNbAnnees; ++k)
    if (Montants[static_cast<size_t>(k)] != Currency()) return false;
  return true;
}

// A detail row that is zero over the periods and the budget is dropped before it takes a number.
// Titles are written even at zero, since whether rows follow them is not known yet;
// SupprimerTitresVides decides afterwards.
void TGenerationED::EcrireLigne(const TLigneED& Ligne) {
  if (Ligne.Detail) {
    // The budget is tested over the weighted budget of N and the two years before it.
    const auto& b = Ligne.Budget;
    const std::array<Currency, 5> budget = {b[1] + b[1] + b[2] + b[0] + b[0] + b[0], b[3], b[4], Currency(), Currency()};
    if (MontantsNuls(Ligne.Montants) && MontantsNuls(budget)) return;
  }
  // Numbers run 1000, 2000, 3000 in writing order, which SupprimerTitresVides relies on to find
  // the row after a title.
  VreNum += 1000;
  const KELValSQL& val = KELValSQLJet::Instance();
  std::string colonnes = "VRE_NUM, VRE_TYPE, NIVEAU1, NIVEAU2, DETAIL, COMPTE, INTITULE, CODE_REG, FORMULE";
  std::string valeurs = std::to_string(VreNum) + ", " + val.Texte("A") + ", " + val.Texte(Niveau1) + ", " +
                        val.Texte(Niveau2) + ", " + val.Booleen(Ligne.Detail) + ", " + val.Texte(Ligne.Compte) + ", " +
                        val.Texte(Ligne.Intitule) + ", " + val.Texte(Ligne.CodeReg) + ", " + val.Texte("");
  // Bases and BasesBudget belong to the current list entry, not to the row, so rows written under
  // the same entry repeat the same base values.
  for (size_t k = 0; k < 5; ++k) {
    colonnes += std::string(", ") + ColonnesPeriodes[k] + ", " + ColonnesBases[k] + ", " + ColonnesBasesBudget[k] + ", " +
                ColonnesBudget[k];
    valeurs += ", " + KELValSQL::Monnaie(Ligne.Montants[k]) + ", " + KELValSQL::Monnaie(Bases[k]) + ", " +
               KELValSQL::Monnaie(BasesBudget[k]) + ", " + KELValSQL::Monnaie(Ligne.Budget[k]);
  }
  KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (%s) VALUES (%s)", FNomTable, colonnes, valeurs));
  // Recorded only once the row is written: an account dropped for being zero can still be written
  // by a later range when ComptesEnDouble is false.
  if (Ligne.Detail) FComptesEcrits.insert(Ligne.Compte);
}

void TGenerationED::EcrireComptes(const std::string& De, const std::string& A, bool Negatif, int32_t Type) {
  if (FCreationTableBalArc == nullptr) return;
  const TTableMemBalArc& balance = FCreationTableBalArc->TableMemBalArc();
  // Range bounds are compared with the balance codes after "_" is read as a blank. Both loops
  // below depend on the balance being sorted in that form, as the second one stops at the first
  // code beyond A.
  const auto code = [&](int32_t Index) { return StringReplace(balance.Strings(Index), "_", " ", rfReplaceAll); };
  int32_t i = 0;
  while (i < balance.Count() && code(i) < De) ++i;
  for (; i < balance.Count() && code(i) <= A; ++i) {
    const std::string& cle = balance.Strings(i);
    TLigneED ligne;
    ligne.Detail = true;
    // A key may hold a prefix before "#"; the account is what follows. "411#0012" gives account
    // "0012", while the full key still serves for the label of an account starting with "0" and
    // for the message about a missing account.
    const size_t diese = cle.find('#');
    ligne.Compte = diese == std::string::npos ? cle : cle.substr(diese + 1);
    for (int32_t k = 0; k < balance.NbPeriodes() && k < 5; ++k) {
      const Currency c = ContributionCompte(Type, balance.Lire(i, k, cdcDebit), balance.Lire(i, k, cdcCredit));
      ligne.Montants[static_cast<size_t>(k)] = Negatif ? -c : c;
      // The budget is one signed amount, so it is split into a debit or a credit before the
      // selector applies. A budget of -150 becomes debit 0 and credit 150: a plain balance gives
      // -150, a credit movement gives 150.
      const Currency budget = balance.Lire(i, k, cdcBudget);
      const Currency cb = budget >= Currency() ? ContributionCompte(Type, budget, Currency())
                                                : ContributionCompte(Type, Currency(), -budget);
      ligne.Budget[static_cast<size_t>(k)] = Negatif ? -cb : cb;
    }
    if (!ligne.Compte.empty() && ligne.Compte[0] == '0')
      ligne.Intitule = LibelleCompteCumul(cle, Langue);
    else if (FAnonymiser && DansListeCodes(ligne.Compte, ComptesAnonymes))
      ligne.Intitule = "COMPTE N°" + ligne.Compte;
    else
      ligne.Intitule = LibelleCompte(ligne.Compte, Langue);
    if (Trim(ligne.Intitule).empty()) ligne.Intitule = Format("*** COMPTE \"%s\" INEXISTANT ***", cle);
    // At level 4 each account acts as its own second-level title, so the label must be set before
    // the account row and its entry lines are written.
    if (Niveau == 4) Niveau2 = ligne.Intitule;
    if (ComptesEnDouble || FComptesEcrits.count(ligne.Compte) == 0) EcrireLigne(ligne);
    if (Niveau == 4) EcrireLignesEcritures(ligne.Compte, ligne.Compte, Negatif, Type);
  }
}

// Lists the entry lines dated within period N. Only the first amount is filled; the other periods
// and the budget stay at zero. The selector applies to the debit and credit of each single line,
// not to the account's balance, and a line whose contribution is zero is then dropped by
// EcrireLigne.
void TGenerationED::EcrireLignesEcritures(const std::string& De, const std::string& A, bool Negatif, int32_t Type) {
  const TPeriode n = Periodes()[0];
  const KELValSQL& val = KELValSQLJet::Instance();
  const std::string date = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV "
      "FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
      "(LIGNE_ECRITURE.CPT_CODE >= " + val.Texte(De) + ") AND (LIGNE_ECRITURE.CPT_CODE <= " + val.Texte(A) + ") AND (" +
          date + " >= " + val.LaDate(n.Deb) + ") AND (" + date + " <= " + val.LaDate(n.Fin) +
          ") ORDER BY LIGNE_ECRITURE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
          "LIGNE_ECRITURE.LE_CODE");
  // The lines are gathered first and the query is released before the inserts start, so no cursor
  // stays open while rows are written.
  std::vector<TLigneED> lignes;
  for (; !q->Eof(); q->Next()) {
    TLigneED ligne;
    ligne.Detail = true;
    ligne.Compte = q->FieldByName("CPT_CODE").AsString();
    ligne.Intitule = q->FieldByName("LE_LIB").AsString();
    const Currency c = ContributionCompte(Type, q->FieldByName("LE_DEB_PIV").AsCurrency(),
                                          q->FieldByName("LE_CRE_PIV").AsCurrency());
    ligne.Montants[0] = Negatif ? -c : c;
    lignes.push_back(ligne);
  }
  q.reset();
  for (const TLigneED& l : lignes) EcrireLigne(l);
}

// Removes second-level titles with null amounts that have no detail row right after them. A zero
// title followed by a detail row is kept, and so are first-level titles.
void TGenerationED::SupprimerTitresVides() {
  struct TTitre {
    int32_t Num = 0;
    bool Detail = false;
    bool Titre1 = false;
    std::array<Currency, 5> Montants{};
  };
  std::vector<TTitre> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_TEMP", Format("SELECT VRE_NUM, DETAIL, NIVEAU2, N, [N-1], [N-2], [N-3], [N-4] FROM %s ORDER BY VRE_NUM",
                          FNomTable));
    for (; !q->Eof(); q->Next()) {
      TTitre t;
      t.Num = q->FieldByName("VRE_NUM").AsInteger();
      t.Detail = q->FieldByName("DETAIL").AsBoolean();
      // First-level titles are written with an empty NIVEAU2 and second-level ones with their
      // label in it, which is how the two are told apart here.
      t.Titre1 = !t.Detail && !q->FieldByName("NIVEAU2").AsString().empty();
      // The offset 3 skips VRE_NUM, DETAIL and NIVEAU2, so it must follow any change to the column
      // list of the SELECT.
      for (int32_t k = 0; k < 5; ++k) t.Montants[static_cast<size_t>(k)] = q->Fields()[3 + k]->AsCurrency();
      lignes.push_back(t);
    }
  }
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TTitre& t = lignes[i];
    // Judged on the rows as read, before any deletion: a title followed by another title counts as
    // empty even if that second one is deleted too. The last row counts as followed by nothing.
    const bool suiviDUnTitre = i + 1 == lignes.size() || !lignes[i + 1].Detail;
    if (t.Titre1 && suiviDUnTitre && MontantsNuls(t.Montants))
      KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE FROM %s WHERE VRE_NUM = %d", FNomTable, t.Num));
  }
}

// Runs the list in order, and the order carries meaning: a title sets the labels of the rows after
// it, and a base stays in force until another entry names one. Groupings used as titles or bases
// must already be in the results of FGenerationES, otherwise EGestion is raised.
void TGenerationED::TrtExecuter() {
  if (FNbAnnees < 1 || FNbAnnees > 5) throw EGestion("Nombre d'années indiqué non géré !");
  VreNum = 0;
  Niveau1.clear();
  Niveau2.clear();
  FComptesEcrits.clear();
  Bases.fill(Currency());
  BasesBudget.fill(Currency());
  // The table is emptied and the counter restarted at each run, so new keys cannot collide with
  // those of a previous one.
  KELBdd::ExecuterSQL("DB_TEMP", Format("DELETE * FROM %s", FNomTable));
  // The rows written before a failure stay: the level keeps them either way.
  TTransactionEcriture bloc(BaseTemp());
  try {
    for (size_t i = 0; i < FListeRegroup.size(); ++i) {
      const std::string& entree = FListeRegroup[i];
      // An entry reads "level;base;code". "2;CA;ACHATS" gives level 2, base CA and grouping
      // ACHATS; "2;;ACHATS" names no base. The code runs to the end of the text, so a further ";"
      // would stay in it.
      const size_t p1 = entree.find(';'), p2 = p1 == std::string::npos ? p1 : entree.find(';', p1 + 1);
      const std::string niveau = Trim(entree.substr(0, p1));
      const std::string base = p1 == std::string::npos ? std::string() : Trim(entree.substr(p1 + 1, p2 - p1 - 1));
      const std::string code = p2 == std::string::npos ? std::string() : entree.substr(p2 + 1);
      int32_t n = -1;
      if (!TryStrToInt(niveau, n)) n = -1;
      // A level 1 entry directly followed by a level 3 entry becomes one level 4 pass. The code
      // and base of the first entry are used, the second is skipped, and no title row is written
      // for the grouping: each account takes that role.
      if (n == 1 && i + 1 < FListeRegroup.size() && Trim(FListeRegroup[i + 1].substr(0, FListeRegroup[i + 1].find(';'))) == "3") {
        n = 4;
        ++i;
      }
      Niveau = n;
      // Without a base of its own, an entry keeps the values loaded by an earlier one; they are
      // zero at the start of the run.
      if (FGenerationES != nullptr && !base.empty()) {
        const int32_t b = FGenerationES->FRegroupCalc.IndexOf(base);
        if (b < 0) throw EGestion("Regroupement utilisé pour calculer la base non trouvé dans la liste !");
        for (int32_t k = 0; k < 5; ++k) {
          Bases[static_cast<size_t>(k)] = FGenerationES->FRegroupCalc.Lire(b, k, cdcDebit);
          BasesBudget[static_cast<size_t>(k)] = FGenerationES->FRegroupCalc.Lire(b, k, cdcBudget);
        }
      }
      switch (n) {
        case 0:
        case 1: {
          TKELTable& table = _TrouverTableRegroupement(code);
          const std::string libelle =
              KELLangue::Traduire(ContexteTraduction, table.FieldByName("REG_LIB").AsString(), static_cast<uint8_t>(Langue));
          if (n == 0) {
            Niveau1 = libelle;
            // A new first-level title closes the second level, otherwise the rows below it would
            // keep the previous NIVEAU2.
            Niveau2.clear();
          } else {
            Niveau2 = libelle;
          }
          if (FGenerationES == nullptr) break;
          const int32_t r = FGenerationES->FRegroupCalc.IndexOf(code);
          if (r < 0) throw EGestion("Regroupement de niveau 0 ou 1 non trouvé dans la liste !");
          TLigneED titre;
          titre.CodeReg = code;
          titre.Intitule = libelle;
          for (int32_t k = 0; k < 5; ++k) {
            titre.Montants[static_cast<size_t>(k)] = FGenerationES->FRegroupCalc.Lire(r, k, cdcDebit);
            titre.Budget[static_cast<size_t>(k)] = FGenerationES->FRegroupCalc.Lire(r, k, cdcBudget);
          }
          EcrireLigne(titre);
          break;
        }
        case 2:
        case 3:
        case 4:
          EvaluerFormule(code);
          break;
        default:
          throw EGestion(Format("Niveau %s non géré !", niveau));
      }
    }
    SupprimerTitresVides();
  } catch (...) {
    bloc.Valider();
    throw;
  }
  bloc.Valider();
}

// The index is read from the three characters after "°": "CA°012" gives 12. A code without the
// sign, or with something other than a number there, gives 0. The size of the sign is used because
// it may take more than one byte.
int32_t IndiceRepetition(const std::string& Code) {
  static const std::string degre = "°";
  const size_t p = Code.find(degre);
  if (p == std::string::npos) return 0;
  int32_t n = 0;
  return TryStrToInt(Code.substr(p + degre.size(), 3), n) ? n : 0;
}

// Looks first for the dossier's own file, then for the customised one, then returns the standard
// path without checking that it exists. For "BIL#.rpt", year 2023 and repetition 2, the candidates
// are "BIL°002_2023.det" and "BIL#.det": only the dossier's name carries the index and the year.
std::string CheminFichierDetail(const std::string& Etat, bool ParAnnee, int32_t Annee, int32_t Repetition) {
  std::string nom = Etat.substr(Etat.find_last_of("/\\") == std::string::npos ? 0 : Etat.find_last_of("/\\") + 1);
  nom = nom.substr(0, nom.find('.'));
  const std::string annee = std::to_string(Annee);
  const std::string nomDossier = Repetition > 0 ? StringReplace(nom, "#", Format("°%.3d", Repetition), rfReplaceAll) : nom;
  for (const std::string& candidat : {Joindre(RepDossierCompta(), nomDossier + "_" + annee + ".det"),
                                      Joindre(DataModuleBDDPlaq().RepertoirePlaquettePerso(), nom + ".det")}) {
    const std::string trouve = KELFichier::TrouverSansCasse(candidat);
    if (KELFichier::Existe(trouve)) return trouve;
  }
  const std::string& etats = ParametrageCommun().RepEtat;
  return ParAnnee ? Joindre(Joindre(etats, annee), nom + ".det") : Joindre(etats, nom + ".det");
}

// Index counts from 1. For "12#(N);(N-1)|x" and Index 2, the text is cut to "(N);(N-1)", the
// second element is "(N-1)", and the result is "N-1". An Index beyond the last element gives an
// empty text.
std::string LibelleColonneDetail(const std::string& Structure, int32_t Index) {
  std::string s = Structure.substr(0, Structure.find('|'));
  if (const size_t d = s.find('#'); d != std::string::npos) s.erase(0, d + 1);
  size_t debut = 0;
  for (int32_t i = 1; i < Index; ++i) {
    debut = s.find(';', debut);
    if (debut == std::string::npos) return std::string();
    ++debut;
  }
  std::string element = s.substr(debut, s.find(';', debut) == std::string::npos ? std::string::npos : s.find(';', debut) - debut);
  element = element.substr(0, element.find(')'));
  std::erase(element, '(');
  return element;
}

// The NPC table is chosen only when it exists and has a row for this state; otherwise the ordinary
// table serves, even with NPC set. The existence test comes first so that a missing table is not
// queried.
std::string TableRegroupementsEtat(TKELDataBase& Base, const std::string& CodeEtat, bool NPC) {
  return NPC && KELBdd::ExisteTable(Base, "ETAT_REGROUPEMENT_NPC") &&
                 KELBdd::ExisteValeur(Base, "ETAT_REGROUPEMENT_NPC", "ETA_CODE", CodeEtat)
             ? "ETAT_REGROUPEMENT_NPC"
             : "ETAT_REGROUPEMENT";
}

// Overwrites the language, duplicate and currency settings and the list of ED, so a caller wanting
// other values must set them afterwards. A null Base means the booklet database.
void PreparerGenerationEtatDetail(TGenerationED& ED, const std::string& CodeEtat, bool NPC, TKELDataBase* Base) {
  ED.ContexteTraduction = CodeEtat;
  ED.Langue = 0;
  ED.ComptesEnDouble = true;
  ED.SetMonnaie('E');
  ED.FListeRegroup.clear();
  TKELDataBase& base = Base != nullptr ? *Base : DataModuleBDDPlaq().DatabaseC_PLAQVR();
  const std::string table = TableRegroupementsEtat(base, CodeEtat, NPC);
  // ER_ORDRE must drive the reading, because TrtExecuter attaches rows to the titles before them
  // and pairs adjacent level 1 and level 3 entries.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT ER_NIVEAU, ER_BASE, REG_CODE FROM " + table + " WHERE ETA_CODE = " +
                                                                KELValSQLJet::Instance().Texte(CodeEtat) + " ORDER BY ER_ORDRE");
  for (q->First(); !q->Eof(); q->Next())
    ED.FListeRegroup.push_back(q->FieldByName("ER_NIVEAU").AsString() + ";" + q->FieldByName("ER_BASE").AsString() + ";" +
                               q->FieldByName("REG_CODE").AsString());
}

}  // namespace kel
