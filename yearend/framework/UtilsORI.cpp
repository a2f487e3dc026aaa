/*
 * Works out day proratas and applies them to amounts, tests accounts and stored entries, writes
 * computed tax-form cells into key-value tables and zeroes the accrual assistants' amounts. The
 * prorata path runs from a period and a reference date to a TProrata fraction, which
 * AppliquerProrata then turns into a rounded amount. The database routines build Jet SQL with
 * Jet() and read it through Requete, while the resets run inside Reinitialiser, which turns an
 * exception into a log line and an error box. No state is kept here: the review date, the exercise
 * end and the current dossier are asked of the dossier context at each call.
 */
#include "yearend/framework/UtilsORI.h"

#include <cmath>
#include <exception>
#include <memory>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// Whole days.
double Jour(TDateTime D) { return std::trunc(D); }

// The query comes back already open, so callers test Eof and read fields without opening it. The
// caller owns it, and a field reference taken from it must not outlive it.
std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql) {
  return KELBdd::CreerRequete(Alias, Sql, true);
}

}  // namespace

// ---- Prorata ----------------------------------------------------------------------------------------------------

TProrata CalculerProrata(int32_t Nature, TDateTime Deb, TDateTime Fin, TDateTime Reference) {
  // Tested before the dates, so a nature out of the list throws even for an undated item. tcpAucun
  // lies inside the range and passes.
  if (Nature < tcpChargeConstateAvance || Nature > tcpProduitRecevoir) throw EGestion("Type de charge non géré !");
  // Both ends count, hence the + 1: a period starting and ending on the same day lasts 1 day.
  const double total = Jour(Fin) - Jour(Deb) + 1;
  double ecoule = 0, restant = 0;
  if (Reference < Deb) {
    restant = total;
  } else if (Reference < Fin) {
    // The reference day itself is elapsed, so the two parts add up to the total. For 1 October to
    // 30 September in a 365-day span, seen from 31 December, 92 days are elapsed and 273 remain: a
    // prepaid item gets 273/365, an accrued one 92/365.
    ecoule = Jour(Reference) - Jour(Deb) + 1;
    restant = Jour(Fin) - Jour(Reference + 1) + 1;
  } else {
    ecoule = total;
  }
  // Two zero dates would otherwise count as a one-day period and give an accrued item 1/1, its
  // full amount. Switching to tcpAucun leaves the fraction at 0/0.
  if (Deb == 0 && Fin == 0) Nature = tcpAucun;
  TProrata p;
  switch (Nature) {
    case tcpChargeConstateAvance:
    case tcpProduitConstateAvance:
      p.Dividende = Currency::DepuisDouble(restant);
      p.Diviseur = Currency::DepuisDouble(total);
      break;
    case tcpChargeAPayer:
    case tcpProduitRecevoir:
      p.Dividende = Currency::DepuisDouble(ecoule);
      p.Diviseur = Currency::DepuisDouble(total);
      break;
    default:
      break;
  }
  return p;
}

// With a review date of 0, the value RefusParametresRevision reports as missing, a normally dated
// period lies wholly after the reference and a prepaid item gets its whole span.
TProrata CalculerProrataRevision(int32_t Nature, TDateTime Deb, TDateTime Fin) {
  return CalculerProrata(Nature, Deb, Fin, DateRevision());
}

TProrata CalculerProrataEcriture(int32_t Nature, TDateTime Deb, TDateTime Fin, TDateTime Reference,
                                 TDateTime DateEcriture) {
  const bool avance = Nature == tcpChargeConstateAvance || Nature == tcpProduitConstateAvance;
  // The zero dividend defers nothing, while the divisor still shows the length of the period.
  // tcpAucun is answered here too, so it gives 0/365 for a 365-day period where CalculerProrata
  // gives 0/0.
  if (Nature == tcpAucun || (avance && DateEcriture > Reference)) {
    TProrata p;
    if (Deb != 0 && Fin != 0) p.Diviseur = Currency::DepuisDouble(Jour(Fin) - Jour(Deb) + 1);
    return p;
  }
  return CalculerProrata(Nature, Deb, Fin, Reference);
}

Currency AppliquerProrata(const TProrata& Prorata, Currency Montant) {
  // Keeps the 0/0 of an undated item from reaching the division. Otherwise 1200 at 273/365 gives
  // about 897.534 before rounding.
  if (Prorata.Diviseur <= Currency()) return Currency();
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * Prorata.Dividende.EnDouble() / Prorata.Diviseur.EnDouble());
}

std::string LibelleProrata(const TProrata& Prorata) {
  return KELValSQL::Monnaie(Prorata.Dividende) + "/" + KELValSQL::Monnaie(Prorata.Diviseur);
}

// The due date belongs to the first answer and Fin to neither interval, so D equal to Fin gives 2.
// The first test does not look at Deb: with a due date before Deb, a D between the two still gives
// 0.
int32_t PositionDateEcheance(TDateTime Deb, TDateTime Fin, TDateTime Echeance, TDateTime D) {
  if (Echeance <= D && D < Fin) return 0;
  if (Deb <= D && D < Echeance) return 1;
  return 2;
}

// Taux is in percent: 20 on 150 gives 30.
Currency CalculerPourcentage(Currency Montant, Currency Taux) {
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * Taux.EnDouble() / 100.0);
}

// ---- Periodicities ----------------------------------------------------------------------------------------------

int32_t NbPeriodesAn(int32_t Periodicite) {
  // For a listed periodicity this count times NbMoisParPeriodicite makes 12, for example 4
  // quarters of 3 months. A caller that divides by either must first rule out the 0 of an unknown
  // value.
  switch (Periodicite) {
    case tpMensuelle: return 12;
    case tpTrimestrielle: return 4;
    case tpSemestrielle: return 2;
    case tpAnnuelle: return 1;
    default: return 0;
  }
}

int32_t NbMoisParPeriodicite(int32_t Periodicite) {
  switch (Periodicite) {
    case tpMensuelle: return 1;
    case tpTrimestrielle: return 3;
    case tpSemestrielle: return 6;
    case tpAnnuelle: return 12;
    default: return 0;
  }
}

std::string LibellePeriodicite(int32_t Periodicite) {
  switch (Periodicite) {
    case tpMensuelle: return "Mensuelle";
    case tpTrimestrielle: return "Trimestrielle";
    case tpSemestrielle: return "Semestrielle";
    case tpAnnuelle: return "Annuelle";
    default: return "";
  }
}

std::string LibelleDureePeriodicite(int32_t Periodicite) {
  switch (Periodicite) {
    case tpMensuelle: return "Durée en mois :";
    case tpTrimestrielle: return "Durée en trimestres :";
    case tpSemestrielle: return "Durée en semestres :";
    case tpAnnuelle: return "Durée en années :";
    default: return "Durée";
  }
}

std::string CaractereMonnaie(char Caractere) {
  if (Caractere == 'E') return "\xE2\x82\xAC";
  return std::string(1, Caractere);
}

// ---- Accounts ---------------------------------------------------------------------------------------------------

std::string CompteFinRacine(const std::string& Racine) {
  // A root of 12 characters or more comes back whole; without this exit the unsigned subtraction
  // below would wrap round. "401" becomes "401" followed by nine "z".
  if (Racine.size() >= 12) return Racine;
  return Racine + std::string(12 - Racine.size(), 'z');
}

bool CompteRevise(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q =
      Requete("DB_D_COMPTA", "SELECT BAL_REV FROM BALANCE WHERE CPT_CODE = " + Jet().Texte(Compte));
  // An absent account throws rather than returning false, so false means present but not marked
  // "O".
  if (q->Eof()) throw EGestion(Format("Compte \"%s\" non présent dans la balance !", Compte));
  return Trim(q->FieldByName("BAL_REV").AsString()) == "O";
}

bool PeutCreerCompte(const std::string& Compte) {
  if (Compte.empty() || CompteExiste(Compte)) return false;
  std::string fonction;
  // The category picks the right to check, and a category other than these three is refused
  // without asking for rights.
  switch (CategorieCompte(Compte)) {
    case 'C': fonction = "CCCC"; break;
    case 'F': fonction = "CCCF"; break;
    case 'G': fonction = "CCCG"; break;
    default: return false;
  }
  return AutoriserFonctionDossier(CodeCollaborateur(), fonction, CodeDossierEnCours());
}

bool ProposerCreationCompteAnalytique(const std::string& Compte, const std::string& SecN1, const std::string& CrCode) {
  // SecN1 and CrCode serve just to decide whether to offer the account; their values are not
  // stored here. Passing PeutCreerCompte also guarantees that Compte is not empty, which the read
  // of Compte[0] below relies on.
  if ((SecN1.empty() && CrCode.empty()) || !PeutCreerCompte(Compte)) return false;
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false, mcComplet);
  comptes->Open();
  // Looks again in the table about to be written, so that an account found there is not appended a
  // second time.
  if (comptes->FindKey({Variant(Compte)})) return false;
  comptes->Append();
  comptes->FieldByName("CPT_CODE").SetAsString(Compte);
  comptes->FieldByName("CPT_CATEG").SetAsString(Compte[0] == 'C' ? "C" : Compte[0] == 'F' ? "F" : "G");
  TModifCompte fenetre;
  // The window works on this same table and its pending row. The table is declared before the
  // window and therefore outlives it.
  fenetre.FTableCompte = comptes.get();
  const bool confirme = fenetre.Executer(TModifCompte::ongletCompte);
  // The row is settled here just when it is still pending; if the window has already posted or
  // cancelled it, there is nothing left to do.
  if (comptes->State() == dsInsert || comptes->State() == dsEdit) {
    if (confirme)
      comptes->Post();
    else
      comptes->Cancel();
  }
  // The row was posted through a separate table object, so the data module's own COMPTE table,
  // when open, is refreshed to show it.
  if (confirme)
    if (TKELTable* module = DataModuleBDDCompta().TableCOMPTE(); module && module->Active()) KELBdd::RafraichirTables({module});
  // True even when the user declined: the answer means the window was shown, not that the account
  // exists.
  return true;
}

// ---- Stored entries ---------------------------------------------------------------------------------------------

bool EcritureORIValidee(const std::string& Reference, bool FiltreMois) {
  const int32_t ecr = ChercherEcritureParReference(Reference, true);
  if (ecr <= 0) return false;
  std::string filtre;
  if (FiltreMois) {
    // Both sides are brought to the first of their month, so the day plays no part. With an
    // exercise ending on 31/12/2023, an entry of January 2024 passes when the review is after the
    // end, and one of December 2023 passes otherwise.
    int a, m, j;
    DecodeDate(FinExercice(), a, m, j);
    filtre = RevisionApresFinExercice()
                 ? Format("AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) > DATESERIAL(%d, %d, 1))", a, m)
                 : Format("AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, 1) <= DATESERIAL(%d, %d, 1))", a, m);
  }
  std::unique_ptr<TKELQuery> q =
      Requete("DB_D_COMPTA", Format("SELECT ECR_DATE_VAL FROM ECRITURE WHERE (ECR_CODE = %d) %s", ecr, filtre));
  if (q->Eof()) return false;
  const TField& f = q->FieldByName("ECR_DATE_VAL");
  // A validation date that is null or 0 means not validated.
  return !f.IsNull() && f.AsDateTime() != 0;
}

// Condition must not be empty, since the text added begins with " AND ".
std::string AjouterFiltreRevNP1(const std::string& Condition, const std::string& Colonne, bool FiltreMemoire) {
  const bool np1 = RevisionApresFinExercice();
  return Condition + " AND " +
         Format("(%s = %s)", Colonne, FiltreMemoire ? KELValSQL::BooleenFrancais(np1) : Jet().Booleen(np1));
}

// Added to a base name ending in "_N", "P1" gives "_NP1" and "_1" gives "_N_1"; the empty suffix
// leaves the column of exercise N.
TSuffixesColonnes SuffixesDeuxColonnesORI() {
  if (RevisionApresFinExercice()) return {"", "P1"};
  return {"_1", ""};
}

std::string LireParametreEditionORI() {
  std::unique_ptr<TKELQuery> q = Requete("DB_D_COMPTA", "SELECT PAR_EDITION_ORI FROM PARAMETRE_COMPTA");
  std::string valeur = q->Eof() ? std::string() : q->FieldByName("PAR_EDITION_ORI").AsString();
  // The firm's setting is read for "C" alone: an empty value, or a dossier without a settings row,
  // gives an empty text and does not fall back on the firm.
  if (valeur != "C") return valeur;
  std::unique_ptr<TKELQuery> c =
      Requete("DB_C_COMPTA", "SELECT CAB_EDITION_ORI FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                                 Jet().Texte(CodeCabinetEnCours()));
  return c->Eof() ? std::string() : c->FieldByName("CAB_EDITION_ORI").AsString();
}

// ---- Tax-form transfers -----------------------------------------------------------------------------------------

namespace {

// The value column and the key of a transfer code without its prefix, "#" replaced by the suffix. The pages
// write "<column>;<key>" or "<key>;<column>": the part that names a column of the table is the column, the
// first part when both or neither do.
bool LireCodeReport(const std::string& Code, const std::string& Prefixe, const std::string& Suffixe, const TKELTable& Table,
                    std::string& Colonne, std::string& Cle) {
  if (Code.rfind(Prefixe, 0) != 0) return false;
  std::string reste = Code.substr(Prefixe.size());
  // Replaced before the split, so a "#" counts in the key as well as in the column name.
  if (!Suffixe.empty()) reste = StringReplace(reste, "#", Suffixe, rfReplaceAll);
  const size_t p = reste.find(';');
  if (p == std::string::npos) return false;
  Colonne = reste.substr(0, p);
  Cle = reste.substr(p + 1);
  // With suffix "_N", "A1;MT#" becomes "A1;MT_N"; if MT_N is a column of the table and A1 is not,
  // the two are exchanged.
  if (Table.FindField(Colonne) == nullptr && !Cle.empty() && Table.FindField(Cle) != nullptr) std::swap(Colonne, Cle);
  return !Colonne.empty();
}

void EcrireReport(TKELTable& Table, const std::string& ColonneCle, const std::string& Cle, const std::string& Colonne,
                  double Valeur, bool Toujours) {
  if (Table.FindKey({Variant(Cle)})) {
    const TField& stocke = Table.FieldByName(Colonne);
    // An equal value avoids a needless write. A null is not taken for 0: a computed 0 is still
    // stored over it.
    if (!Toujours && !stocke.IsNull() && stocke.AsFloat() == Valeur) return;
    Table.Edit();
  } else {
    KELBdd::AjouterEnreg(Table);
    Table.FieldByName(ColonneCle).SetAsString(Cle);
  }
  Table.FieldByName(Colonne).SetAsFloat(Valeur);
  Table.Post();
}

}  // namespace

void EnregistrerReport(TCChampDynamique& Cellule, TKELTable& Table, const std::string& ColonneCle,
                       const std::string& Suffixe) {
  std::string colonne, cle;
  if (!LireCodeReport(Cellule.Code(), "REPORT=", Suffixe, Table, colonne, cle)) return;
  // Rounding to a whole number comes before the comparison in EcrireReport, so a change in the
  // decimals alone does not rewrite the row.
  EcrireReport(Table, ColonneCle, cle, colonne, static_cast<double>(KELFormater::Arrondi(Cellule.EnDecimal())), false);
}

void EnregistrerReportNA(TCChampDynamique& Cellule, TKELTable& Table, const std::string& ColonneCle,
                         const std::string& Suffixe) {
  std::string colonne, cle;
  if (!LireCodeReport(Cellule.Code(), "REPORNA=", Suffixe, Table, colonne, cle)) return;
  EcrireReport(Table, ColonneCle, cle, colonne, KELFormater::ArrondiMonnetaire(Cellule.EnDecimal()).EnDouble(), true);
}

void PourChaqueComposantEtats(TListeImpressionVRE& Liste,
                              const std::function<void(TCComposant& Composant, int Document)>& Action) {
  for (int i = 0; i < Liste.Count(); ++i) {
    TListeComposants& composants = Liste.Elements(i).IVRE->Composants();
    // Components are numbered from 1 and documents from 0; Action receives the document's number
    // as it stands.
    for (int c = 1; c <= composants.NbComposants(); ++c) Action(*composants.LComposant(c), i);
  }
}

void RemplirChampDossierORI(TCChampDynamique& Champ) {
  TPeriodes periodes{};
  RemplirPeriodesExercices(periodes);
  RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
}

// ---- Year resets ------------------------------------------------------------------------------------------------

namespace {

bool TableAvecLignes(const std::string& Table) {
  std::unique_ptr<TKELQuery> q = Requete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM " + Table);
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

// Travail must let its exceptions out, since they are what triggers the log line and the box. The
// logging has its own try so that a failure there cannot prevent the box.
template <typename F>
void Reinitialiser(const char* Titre, const char* MessageErreur, F&& Travail) {
  try {
    Travail();
  } catch (const std::exception& e) {
    try {
      KELLog::Signaler(std::string(Titre) + " " + e.what());
    } catch (const std::exception&) {
      // No report file to write to: the box below still tells the user.
    }
    AfficherMessage(MessageErreur, mtError, mbOKSeul);
  }
}

void Revision(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }

}  // namespace

void InitialiserChargesConstateesAvance() {
  Reinitialiser("Charges constaté d'avance", "Erreur pendant l'initialisation des charges constaté d'avance !", [] {
    if (!TableAvecLignes("CHARGE_CONSTATE_AVANCE")) return;
    // The prorata terms go back to 0/0 along with the amounts, a fraction that AppliquerProrata
    // turns into zero.
    Revision("UPDATE CHARGE_CONSTATE_AVANCE SET CCA_MT_SAISIE = 0, CCA_POURCENTAGE = 0, CCA_DIVIDENDE = 0, "
             "CCA_DIVISEUR = 0, CCA_COCHER = FALSE, LE_CODE = -1 WHERE (CCA_REV_NP1 = FALSE)");
  });
}

void InitialiserFacturesEtAvoirs() {
  Reinitialiser("Factures non parvenues", "Erreur pendant l'initialisation des factures non parvenues !", [] {
    if (!TableAvecLignes("FAC_ECRITURE")) return;
    Revision("UPDATE FAC_ECRITURE SET FAC_TRANSFERT = FALSE WHERE FAC_REV_NP1 = FALSE");
    // Rows with LE_CODE 0 have no accounting line to look up, so one statement clears them; the
    // others are examined one by one below.
    Revision("UPDATE FAC_ECRITURE SET FAC_MT_HT = 0, FAC_MT_TVA = 0, FAC_TX_TVA = 0, FAC_MT_TTC = 0 "
             "WHERE (LE_CODE = 0) AND FAC_REV_NP1 = FALSE");
    int a, m, j;
    DecodeDate(FinExercice(), a, m, j);
    // The codes are gathered first and the block closes the query before the loop updates the same
    // table. The loop is needed because the line's date is read through another database,
    // DB_D_COMPTA.
    std::vector<int32_t> lignes;
    {
      std::unique_ptr<TKELQuery> q =
          Requete("DB_D_REVISION", "SELECT LE_CODE FROM FAC_ECRITURE WHERE (LE_CODE <> 0) AND FAC_REV_NP1 = FALSE");
      for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("LE_CODE").AsInteger());
    }
    for (int32_t le : lignes) {
      // An item tied to a line of the next exercise keeps its amounts.
      std::unique_ptr<TKELQuery> n = Requete(
          "DB_D_COMPTA",
          Format("SELECT COUNT(LE_CODE) AS NB_ENREG FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                 "LIGNE_ECRITURE.ECR_CODE WHERE LE_CODE = %d AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) > "
                 "DATESERIAL(%d, %d, %d))",
                 le, a, m, j));
      // COUNT returns a row even when nothing matches, so Eof is not tested. The date test is
      // strict: with an end on 31/12/2023, a line of that day is cleared and one of 01/01/2024
      // keeps its amounts.
      if (n->FieldByName("NB_ENREG").AsInteger() == 0)
        Revision(Format("UPDATE FAC_ECRITURE SET FAC_MT_HT = 0, FAC_MT_TVA = 0, FAC_TX_TVA = 0, FAC_MT_TTC = 0 "
                        "WHERE LE_CODE = %d",
                        le));
    }
  });
}

void InitialiserAgiosAPayer() {
  Reinitialiser("Agios à payer", "Erreur pendant l'initialisation des agios à payer !", [] {
    if (!TableAvecLignes("AGIOS")) return;
    Revision("UPDATE AGIOS SET AG_MT_HT = 0, AG_MT_TVA = 0, AG_MT_TTC = 0, AG_TRANSFERT = FALSE WHERE AG_REV_NP1 = FALSE");
  });
}

void InitialiserStocks() {
  Reinitialiser("Stocks", "Erreur pendant l'initialisation des stocks !", [] {
    if (!TableAvecLignes("STOCK_SAISIE")) return;
    // This statement has no next-exercise condition, unlike the other resets: MT_N goes to 0 on
    // every row.
    Revision("UPDATE STOCK_SAISIE SET MT_N = 0");
  });
}

void ControlerListeRacines(const std::string& Liste, const std::string& Zone, int32_t Longueur) {
  // A list of exactly Longueur passes: "401;411;445;6" is 13 long. size() counts bytes, so an
  // accented letter in UTF-8 counts for more than one.
  if (static_cast<int32_t>(Liste.size()) > Longueur)
    throw EGestion(Format("La liste des racines dépasse les %d caractères de la zone %s !", Longueur, Zone));
}

std::string RefusParametresRevision() {
  // One message at a time: a missing date hides a missing journal until it is filled in. A journal
  // made of blanks counts as missing.
  if (DateRevision() == 0) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Trim(JournalRevision()).empty())
    return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  return std::string();
}

}  // namespace kel
