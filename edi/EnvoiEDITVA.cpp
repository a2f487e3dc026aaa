/*
 * Carries a VAT filing by EDI from its checks to its traces: it validates the entered data, builds
 * the sender reference, records the sending in the journal and the payment in the declaration
 * module, and composes the mail to the client. It also works out which exercise or calendar period
 * a VAT month belongs to. Most database functions query on their own and report a missing row
 * through their result. The period calculation runs on values gathered beforehand from the open
 * dossier, so it needs no database itself.
 */
#include "edi/EnvoiEDITVA.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const char* const RegimesTVA[] = {"EM", "ET", "EO", "AM", "RM", "RT", "RS", "AET", "ST", "AST", "ES", "NI", "RFA", "RFB"};

std::string MontantAffiche(Currency Montant) { return CurrToStr(Montant); }

}  // namespace

// Runs the checks in order and stops at the first refusal, after showing its message. Two findings
// do not stop it: an earlier telepayment is only announced, and a period without returns makes the
// result false while the later checks still run.
bool ControlerEDITVA(const TControleEDITVA& v, const std::function<void(const std::string&)>& Message,
                     const std::function<bool(const std::string&)>& Confirmer) {
  auto refus = [&Message](const std::string& Texte) {
    Message(Texte);
    return false;
  };
  if (v.ModePartenaire && !v.OGACochee && v.DossierAvecOGA && v.OGAActive)
    return refus("Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, "
                 "vous n'avez pourtant pas indiqué de destinataire OGA conformément à vos obligations.");
  if (!v.DGICochee && !v.OGACochee) return refus("Attention, Aucun destinataire n'a été sélectionné !");
  if (v.DejaTeleregle)
    Message(Format("Attention, cette déclaration a déjà été téléréglée pour la somme de %s € !", MontantAffiche(v.MontantTeleregle)));
  if (std::find(std::begin(RegimesTVA), std::end(RegimesTVA), v.CodeRegime) == std::end(RegimesTVA))
    return refus("Le régime de TVA est incorrect !");
  if (Trim(v.RefFiscale).empty()) return refus("Référence d'obligation fiscale non renseignée !");
  if (v.RefFiscale.rfind("TVA", 0) != 0) return refus("Référence d'obligation fiscale incorrecte !");
  if (v.ModePartenaire && v.PartenaireLibelle == "!!!!! NON RENSEIGNE !!!!!")
    return refus("Il faut sélectionner un partenaire EDI !");
  TDateTime d = 0;
  const std::string redressement = Trim(v.DateRedressement);
  // An untouched date mask trims down to "/  /" and counts as no date, just like an empty text.
  if (!redressement.empty() && redressement != "/  /" && !TryStrToDate(redressement, d))
    return refus("La date du redressement est incorrecte !");
  std::error_code ec;
  // The error_code form makes a path that cannot be examined count as missing instead of throwing.
  if (v.CheminCreation.empty() || !std::filesystem::is_directory(v.CheminCreation, ec))
    return refus("Le chemin de création du fichier n'existe pas !");
  // A perimeter, or Assujetti 3, is identified by the nine characters of a SIREN, the others by
  // the fourteen of a SIRET. Only the length is tested here, not the key.
  const bool siren = v.Perimetre || v.Assujetti == 3;
  if (Trim(v.Siret).size() != (siren ? 9u : 14u))
    return refus(Format("Le numéro de %s est incomplet !", siren ? "SIREN" : "SIRET"));
  if (Trim(v.CodeRegime).empty()) return refus("Aucune code régime n'a été renseigné dans la fiche dossier !");
  if (Trim(v.RefEmet).empty()) return refus("Le numéro de référence émetteur est obligatoire !");
  bool resultat = true;
  if (!v.Perimetre && v.NbRetours == 0) {
    Message("Aucune génération ou saisie de TVA n'a été effectuée pour cette période !");
    resultat = false;
  }
  // The amount checks and the question need a user, so a non-interactive call ends here with the
  // result so far.
  if (!v.Interactif) return resultat;
  const Currency zero, plafond = Currency::DepuisDouble(999999999.0);
  for (const Currency& m : {v.Montant1, v.Montant2, v.Montant3})
    if (m < zero || m > plafond)
      return refus("Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du "
                   "télérèglement doi(ven)t être compris entre 0 et 999 999 999.");
  if (v.Montant1 != zero && v.Banque1 == 0)
    return refus("Attention, vous n'avez pas sélectionné de banque pour le télérèglement !");
  const Currency total = v.Montant1 + v.Montant2 + v.Montant3;
  // The question is asked only if nothing has failed yet. With amounts of 600 and 300 against 1000
  // to pay, the total of 900 differs and the user must agree to go on.
  if (v.Montant1 != zero && resultat && total != v.APayer) {
    const std::string question =
        "Attention ! Le montant de votre télérèglement (" + MontantAffiche(total) +
        (total > v.APayer ? " €) est supérieur du montant à payer (" : " €) ne correspond pas au montant à payer (") +
        MontantAffiche(v.APayer) + " €) !\rVoulez-vous continuer ?";
    if (!Confirmer(question)) return false;
  }
  // The amounts must be filled from the first one on, so a second or third amount alone is
  // refused.
  if (v.Montant1 == zero && (v.Montant2 != zero || v.Montant3 != zero))
    return refus("Attention, le premier montant ne peut être à zéro ! ");
  return resultat;
}

// Looks among the first sendings of this dossier for a VAT file whose name contains DebutNom and
// ends with Suffixe. The highest GET_CODE wins, and Montant is left untouched when nothing is
// found.
bool EnvoiEDITVADejaTeleregle(const std::string& Cabinet, const std::string& Dossier, const std::string& DebutNom,
                              const std::string& Suffixe, Currency& Montant) {
  const KELValSQL& q = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      Format("SELECT GET_MTT_TELEREGLER FROM GEN_EDI_TDFC WHERE (CAB_CODE = %s) AND (DOS_CODE = %s) AND (GET_PREM_ENVOI = %s) "
             "AND (GET_FICHIER LIKE %s) ORDER BY GET_CODE DESC",
             q.Texte(Cabinet), q.Texte(Dossier), q.Booleen(true),
             q.Texte("**" + EchapperChaineLikeJet(DebutNom) + "*" + EchapperChaineLikeJet(Suffixe) + ".TVA")));
  if (r->Eof()) return false;
  Montant = r->FieldByName("GET_MTT_TELEREGLER").AsCurrency();
  return true;
}

// Direct takes precedence, so Entreprise_ matters only when Direct_ is false.
const TIdentiteEDITVA::TMode& TIdentiteEDITVA::Mode(bool Direct_, bool Entreprise_) const {
  return Direct_ ? Direct : Entreprise_ ? Entreprise : Cabinet;
}

// Returns a reference to one shared object: a change made through it is seen by every later
// caller.
TIdentiteEDITVA& IdentiteProduitEDITVA() {
  static TIdentiteEDITVA identite{"Praxova", "Ledgora", {"LEDG0001", "1.0"}, {"LEDG0002", "1.0"}, {"LEDG0003", "1.0"}};
  return identite;
}

// An identity without a publisher, or with the product's own, is replaced as a whole by the
// product's. Another publisher's is kept, with the missing approval or version of Entreprise taken
// from Cabinet; Direct is not completed.
TIdentiteEDITVA IdentiteOuvertureEDITVA(const TIdentiteEDITVA& Donnee) {
  const TIdentiteEDITVA& produit = IdentiteProduitEDITVA();
  if (Donnee.Editeur.empty() || Donnee.Editeur == produit.Editeur) return produit;
  TIdentiteEDITVA i = Donnee;
  if (i.Entreprise.Agrement.empty()) i.Entreprise.Agrement = i.Cabinet.Agrement;
  if (i.Entreprise.Version.empty()) i.Entreprise.Version = i.Cabinet.Version;
  return i;
}

// The older of the form's vintage and the generation year: with a 2024 form, a 2025 generation
// gives 2024 and a 2023 one gives 2023.
int32_t MillesimeLiasseTVA(int32_t AnneeGen) { return std::min<int32_t>(MillesimeEtats("3310CA31"), AnneeGen); }

// Joins the last digit of the year, the day of the year and the day's number. On 5 February 2024,
// with 7 already used that day, this gives 4, 036 and 008, so "4036008".
std::string ReferenceEmetteurEDITVA(TDateTime Aujourdhui, TDateTime DateCompteur, int32_t NumeroJour) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Aujourdhui, a, m, j);
  const int jourAnnee = static_cast<int>(std::floor(Aujourdhui) - EncodeDate(a, 1, 1)) + 1;
  // The counter goes on only if it was last used today, otherwise it restarts at 1. Rounding down
  // removes the time of day, so two moments of one day compare equal.
  const int numero = std::floor(DateCompteur) == std::floor(Aujourdhui) ? NumeroJour + 1 : 1;
  return Format("%d%.3d%.3d", a % 10, jourAnnee, numero);
}

// Flags the return as transmitted, except for a single-taxpayer perimeter, then writes one journal
// line for each request that has a GET_NUM. The result is the code of the DGI line, or 0 without
// one; the codes of the OGA and Rbt lines are not returned.
int32_t EnregistrerEnvoiEDITVA(TGenerationEDITVA& g) {
  if (!g.PerimetreAssujettiUnique)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET CT_TRANSMIS = TRUE WHERE ((CT_ANNEE = %d) AND "
                                              "(CT_MOIS = %d) AND (CT_ASSUJETTI = %d))",
                                              g.AnneeGen, g.MoisGen, g.Assujetti));
  int32_t code = 0;
  if (!g.RequeteValidationDGI.GET_NUM.empty()) code = InsererLigneJournalEDI(g.RequeteValidationDGI);
  if (!g.RequeteValidationOGA.GET_NUM.empty()) InsererLigneJournalEDI(g.RequeteValidationOGA);
  if (!g.RequeteValidationRbt.GET_NUM.empty()) InsererLigneJournalEDI(g.RequeteValidationRbt);
  return code;
}

// Only updates an existing row of the module: when the period has none, it returns false and
// creates nothing.
bool MemoriserPaiementModuleTVA(const std::string& Cabinet, const std::string& Dossier, int32_t Annee, int32_t Mois,
                                int32_t CodeGenEDI, const std::vector<TCompteEDITVA>& Comptes) {
  const KELValSQL& q = KELValSQLJet::Instance();
  const std::string cle = Format("(CAB_CODE = %s) AND (DOS_CODE = %s) AND (MD_TVA_ANNEE = %d) AND (MD_TVA_MOIS = %d)",
                                 q.Texte(Cabinet), q.Texte(Dossier), Annee, Mois);
  std::unique_ptr<TKELQuery> r =
      KELBdd::CreerRequete("DB_C_COMPTA", "SELECT COUNT(*) AS NB FROM MODULE_DECLARATIF_TVA WHERE " + cle);
  const bool existe = !r->Eof() && r->FieldByName("NB").AsInteger() > 0;
  // The counting query is released before the update on the same table.
  r.reset();
  if (!existe) return false;
  std::string banques, montants;
  for (size_t i = 0; i < Comptes.size(); ++i) {
    const TCompteEDITVA& c = Comptes[i];
    // The first amount is stored even without a bank; later accounts count only with one. Accounts
    // (12, "A", 100), (0, "", 0) and (15, "B", 50) give the banks "12§A;15§B" and the amounts 100
    // and 50 joined by ";".
    if (i == 0) montants = CurrToStr(c.Montant);
    if (c.Banque == 0) continue;
    banques += (banques.empty() ? "" : ";") + std::to_string(c.Banque) + "§" + c.Libelle;
    if (i > 0) montants += ";" + CurrToStr(c.Montant);
  }
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE MODULE_DECLARATIF_TVA SET MD_TVA_ENVOYE = " + q.Texte(std::to_string(CodeGenEDI)) +
                                         ", MD_TVA_BANQUE = " + q.Texte(banques) + ", MD_TVA_MT_PRELEVEMENT = " +
                                         q.Texte(montants) + " WHERE " + cle);
  return true;
}

// Uses the templates only if both are filled, otherwise the built-in text. The Inclus flag of an
// account is read only for the built-in text.
void ComposerMailClientEDITVA(const TMailClientEDITVA& v, const std::string& ModeleObjet, const std::string& ModeleTexte,
                              std::string& Objet, std::string& Texte) {
  if (!ModeleObjet.empty() && !ModeleTexte.empty()) {
    std::vector<std::pair<std::string, std::string>> champs = {
        {"[DATE]", v.DateEchange}, {"[HEURE]", v.HeureEchange}, {"[PERIODE]", v.Periode}, {"[NOM_CABINET]", v.NomCabinet},
        {"[TYPE_DECLARATION]", "EDI-TVA"}, {"[RAISON_SOCIALE]", v.RaisonSociale}, {"[CODE_DOS_PRAXOVA]", v.CodeDossier}};
    // All three pairs of fields are defined even with fewer accounts, so an unused [BANQUE3]
    // becomes empty instead of staying in the mail.
    for (size_t i = 0; i < 3; ++i) {
      const bool la = i < v.Comptes.size();
      champs.push_back({Format("[BANQUE%d]", static_cast<int>(i + 1)), la ? v.Comptes[i].Libelle : std::string()});
      champs.push_back({Format("[MONTANT%d]", static_cast<int>(i + 1)), la ? v.Comptes[i].Montant : std::string()});
    }
    // Without a dossier these two fields are not replaced and remain in the mail as written.
    if (v.DossierTrouve) {
      champs.push_back({"[SIREN]", v.Siren});
      champs.push_back({"[CODE_DOS_QUIB]", v.CodeQuib});
    }
    Objet = ModeleObjet;
    Texte = ModeleTexte;
    for (const auto& [champ, valeur] : champs) {
      Objet = StringReplace(Objet, champ, valeur, rfReplaceAll);
      Texte = StringReplace(Texte, champ, valeur, rfReplaceAll);
    }
    return;
  }
  Texte = "Votre déclaration EDI-TVA du " + v.Periode + " a été envoyée par " + v.NomCabinet + " le " + v.DateEchange +
          " à " + v.HeureEchange + ".\r\nLa déclaration est réglée :\r\n";
  for (const TMailClientEDITVA::TCompte& c : v.Comptes) {
    Currency montant;
    // Amounts arrive as display text, so the blanks between thousands are removed before reading:
    // "1 250" is read as 1250. An unreadable amount is treated like zero and its line left out,
    // while the mail shows the text as received.
    const bool nul = !TryStrToCurr(StringReplace(c.Montant, " ", "", rfReplaceAll), montant) || montant == Currency();
    if (!c.Inclus || Trim(c.Libelle).empty() || nul) continue;
    Texte += std::string(20, ' ') + "* sur la banque \"" + c.Libelle + "\" pour la somme de " + c.Montant + " Euros.\r\n";
  }
  Objet = "Télé déclaration TVA " + v.Periode;
}

bool ModeleMailRETV(const std::string& Cabinet, std::string& Objet, std::string& Texte) {
  return ModeleMailFonction("RETV", Cabinet, Objet, Texte);
}

bool ModeleMailFonction(const std::string& Fonction, const std::string& Cabinet, std::string& Objet, std::string& Texte) {
  // Bases made before the templates came have no such table: the built-in text serves.
  if (!KELBdd::ExisteTable("DB_C_COMMUN", "LETTRE_MAIL")) return false;
  const KELValSQL& q = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT LM_OBJET, LM_TEXTE FROM LETTRE_MAIL WHERE (FONC_CODE = " + q.Texte(Fonction) + ") AND (CAB_CODE = " +
                         q.Texte(Cabinet) + ")");
  if (r->Eof()) return false;
  Objet = r->FieldByName("LM_OBJET").AsString();
  Texte = r->FieldByName("LM_TEXTE").AsString();
  r->Next();
  // A template serves only if it is the single row for this function and firm and both its texts
  // are filled. Otherwise the outputs are emptied, so no half-read template remains.
  if (!r->Eof() || Trim(Objet).empty() || Trim(Texte).empty()) {
    Objet.clear();
    Texte.clear();
    return false;
  }
  return true;
}

std::string LibelleBanque(int32_t Code) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT BQE_LIB FROM BANQUE WHERE BQE_CODE = %d", Code));
  return q->Eof() ? std::string() : q->FieldByName("BQE_LIB").AsString();
}

// Gathers the current exercise at index 0, the nine before it and the following one from the open
// dossier. The dossier must therefore be open when this is called.
TExercicesRattachement ExercicesRattachementDossier(const std::string& Regime) {
  TExercicesRattachement e;
  for (int32_t i = 0; i < 10; ++i) {
    e.Debut[i] = DebutExerciceNMoins(i);
    e.Fin[i] = FinExerciceNMoins(i);
  }
  e.DebutSuivant = DebutExerciceNPlus(1);
  e.FinSuivant = FinExerciceNPlus(1);
  e.CadreSurExercice = CadrerSurExercice();
  e.Regime = Regime;
  e.Imposition = ImpositionDossier();
  return e;
}

// Finds the period a VAT month belongs to. Debut and Fin stay 0 when the current exercise is not
// set or when no period fits.
void PeriodeRattachement(const TExercicesRattachement& Exercices, TDateTime PremierJour, TDateTime& Debut,
                         TDateTime& Fin) {
  Debut = Fin = 0;
  const TDateTime debutN = std::floor(Exercices.Debut[0]), finN = std::floor(Exercices.Fin[0]);
  if (debutN == 0 || finN == 0) return;
  int a = 0, m = 0, j = 0, ae = 0, me = 0, je = 0;
  DecodeDate(PremierJour, a, m, j);
  DecodeDate(debutN, ae, me, je);
  // In the month the exercise starts, its own first day is used: for an exercise starting on 15
  // March, 1 March would fall before it.
  const TDateTime d = (a == ae && m == me) ? debutN : std::floor(PremierJour);
  if (!Exercices.CadreSurExercice) {
    Debut = EncodeDate(a, 1, 1);
    Fin = EncodeDate(a, 12, 31);
    return;
  }
  // The tests on the current exercise use the day one month later; the search at the end uses d
  // itself.
  const TDateTime echeance = IncMonth(d, 1);
  // For an exercise ending on 31 December 2024, December gives 1 January 2025 and so goes to the
  // following exercise.
  if (finN < echeance) {
    Debut = Exercices.DebutSuivant;
    Fin = Exercices.FinSuivant;
    return;
  }
  // Takes a period if the due day lies in it, both ends included, and fills the two outputs.
  const auto retenir = [&](TDateTime De, TDateTime A) {
    if (De <= echeance && echeance <= A) {
      Debut = De;
      Fin = A;
      return true;
    }
    return false;
  };
  // More than 366 days means an exercise longer than a year, which has to be divided.
  if (finN - debutN + 1 > 366) {
    if (Exercices.Regime == "ST" && Exercices.Imposition == 'S') {
      // Calendar years inside a long exercise of a company.
      if (retenir(debutN, EncodeDate(ae, 12, 31))) return;
      // An exercise from 1 October 2023 to 31 December 2024 gives a piece ending on 31 December
      // 2023, then the whole of 2024.
      if (retenir(EncodeDate(ae + 1, 1, 1), std::min(finN, EncodeDate(ae + 1, 12, 31)))) return;
    } else {
      // Twelve-month windows counted back from the exercise end, the first one cut at the exercise start.
      for (int k = 0; k < 3; ++k) {
        const TDateTime fin = k == 0 ? finN : IncMonth(finN, -12 * k);
        int af = 0, mf = 0, jf = 0;
        DecodeDate(IncMonth(finN, -12 * (k + 1)), af, mf, jf);
        // Going through the first of the month avoids trouble with month lengths. For an exercise
        // from 1 July 2023 to 31 December 2024, the windows start on 1 January 2024, then on 1
        // January 2023, which is cut to 1 July 2023.
        TDateTime debut = IncMonth(EncodeDate(af, mf, 1), 1);
        const bool premiere = debut <= debutN;
        if (premiere) debut = debutN;
        if (retenir(debut, fin) || premiere) break;
      }
      if (Debut != 0) return;
    }
  }
  // Searches from the current exercise backwards, skipping those without a start date, and stops
  // at the first one containing the day.
  for (int32_t i = 0; i < 10; ++i)
    if (Exercices.Debut[i] != 0 && std::floor(Exercices.Debut[i]) <= d && d <= std::floor(Exercices.Fin[i])) {
      Debut = std::floor(Exercices.Debut[i]);
      Fin = std::floor(Exercices.Fin[i]);
      return;
    }
}

}  // namespace kel
