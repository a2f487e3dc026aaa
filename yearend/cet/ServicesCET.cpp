// The shared routines of the CET assistant (see ServicesCET.h).
#include "yearend/cet/ServicesCET.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "booklet/FichierDetail.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "reports/LiaisonExcel.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

using I128 = __int128;

// The coefficients of a tax year, in thousandths of a percent: tiers a, b, c, d and the flat rate above
// 50,000,000.
struct TBaremeCVAE {
  // a is the rate reached at 3,000,000, b what the second tier adds by 10,000,000, c the rate the
  // third tier starts from and d what that tier adds by 50,000,000. c is stored, not computed as a
  // + b, and the two can differ by a thousandth: in de2025, 63 + 113 makes 176 where c is 175.
  int64_t a, b, c, d, plafond;
};

// The row of the year, tested from the top as the tax tables change; none from 2030.
const TBaremeCVAE* BaremeAnnee(int32_t Annee) {
  static const TBaremeCVAE avant2021{500, 900, 1400, 100, 1500};
  static const TBaremeCVAE de2021{250, 450, 700, 50, 750};
  static const TBaremeCVAE de2023{125, 225, 350, 25, 375};
  static const TBaremeCVAE de2024{94, 169, 263, 19, 280};
  static const TBaremeCVAE de2025{63, 113, 175, 13, 190};
  static const TBaremeCVAE de2029{31, 56, 87, 6, 90};
  if (Annee >= 2030) return nullptr;
  if (Annee == 2029) return &de2029;
  // 2028 has to be tested before the next line, whose >= 2024 would otherwise catch it and 2025;
  // that line is left with 2024, 2026 and 2027.
  if (Annee == 2028 || Annee == 2025) return &de2025;
  if (Annee >= 2024) return &de2024;
  if (Annee == 2023) return &de2023;
  if (Annee >= 2021) return &de2021;
  return &avant2021;
}

constexpr int64_t Brut(int64_t Euros) { return Euros * Currency::Echelle; }

// Num / Den (Den > 0) rounded half away from zero to a whole number.
I128 DiviserArrondi(I128 Num, I128 Den) {
  // The division truncates toward zero and the remainder takes the sign of Num, so it is made
  // positive before it is compared with half of Den. -7 / 2 gives q = -3 and r = 1, then -4.
  I128 q = Num / Den;
  I128 r = Num % Den;
  if (r < 0) r = -r;
  if (2 * r >= Den) q += Num < 0 ? -1 : 1;
  return q;
}

const char* const AliasDossier = "DB_D_REVISION";
const char* const AliasCabinet = "DB_C_REVISION";

}  // namespace

// For 2022 and a turnover of 5,000,000, the second tier gives (250 x 7,000,000 + 450 x 2,000,000)
// / 7,000,000 = 378.57 thousandths, or 37.86 hundredths, rounded to 38: the result is 0.38.
Currency CalculTauxCVAE(int32_t Annee, Currency CA) {
  const TBaremeCVAE* b = BaremeAnnee(Annee);
  const int64_t ca = CA.Brut();
  if (b == nullptr || ca < Brut(500000)) return Currency();
  // The rate in thousandths of a percent is Num / Den; the result keeps hundredths.
  I128 num = 0, den = 1;
  if (ca <= Brut(3000000)) {
    num = I128(b->a) * (ca - Brut(500000));
    den = Brut(2500000);
  } else if (ca <= Brut(10000000)) {
    // The first tier's full rate is put over the same denominator as the second's excess, so the
    // sum is a single fraction and is rounded once, at the end.
    num = I128(b->a) * Brut(7000000) + I128(b->b) * (ca - Brut(3000000));
    den = Brut(7000000);
  } else if (ca <= Brut(50000000)) {
    num = I128(b->c) * Brut(40000000) + I128(b->d) * (ca - Brut(10000000));
    den = Brut(40000000);
  } else {
    // The flat 0.375 of 2023 keeps its third decimal.
    if (b->plafond == 375) return Currency::DepuisBrut(3750);
    // den stays 1: the 280 of 2024 becomes 28 hundredths, 0.28. The 375 of 2023 would make 37.5
    // and round up to 0.38, hence its return just above.
    num = b->plafond;
  }
  // Thousandths of a percent to hundredths: divide by 10; a hundredth is 100 in the currency's raw units.
  return Currency::DepuisBrut(static_cast<int64_t>(DiviserArrondi(num, den * 10)) * 100);
}

TEcritureProvisionCET OuvrirEcritureProvisionCET(TGenererEcritureAssistant& Gen, const std::string& Reference) {
  const TFiltreCabinet f = FiltreParametresCET();
  TEcritureProvisionCET p;
  p.APayer = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_CHARGE_A_PAYER", nullptr, f);
  p.Avance = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_CHARGE_CONST_AVANCE", nullptr, f);
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision(), a, m, j);
  p.Annee = a, p.Mois = m, p.Jour = j;
  Gen.SetSupAnnexeParRef(true);
  Gen.InitEcriture(p.Annee, p.Mois, MonnaieDossier(), JournalRevision(), true, Reference);
  return p;
}

// The generator gets a bare pointer to a list owned by this object, so Gen must outlive the
// object, and the object must exist before the lines are added for their refusals to land in the
// window.
TLignesRefuseesCET::TLignesRefuseesCET(TGenererEcritureAssistant& Gen) : FGen(Gen) {
  FFenetre.BoutonContinuer = false;
  FFenetre.Liste().Vider();
  FGen.ListeLignesRefusees = &FFenetre.Liste();
}

// Without this the generator would keep pointing into a destroyed window. The pointer is cleared
// whichever instance set it, so a generator can have one such object at a time.
TLignesRefuseesCET::~TLignesRefuseesCET() { FGen.ListeLignesRefusees = nullptr; }

void TLignesRefuseesCET::Afficher() {
  if (!FFenetre.Liste().EstVide()) FFenetre.AfficherModal();
}

void AjouterLignesProvisionCET(TGenererEcritureAssistant& Gen, const TEcritureProvisionCET& Provision, const std::string& Libelle,
                               Currency Montant, bool ConstateeAvance, const std::string& Charge) {
  const int32_t jour = Provision.Jour;
  // Both cases add the debit line first, so the accounts swap places: for a prepaid 1,000, Avance
  // is debited and Charge credited; otherwise Charge is debited and APayer credited. The line on
  // Avance or APayer is the one that carries the annex arguments.
  if (ConstateeAvance) {
    Gen.AjouterLigne(jour, "", Libelle, Montant, Currency(), Provision.Avance, taoChargeConstateAvance, coCET, Montant, false, 0, 0, "",
                     0, "", false, "");
    Gen.AjouterLigne(jour, "", Libelle, Currency(), Montant, Charge, "", 0, "", "", -1);
  } else {
    Gen.AjouterLigne(jour, "", Libelle, Montant, Currency(), Charge, "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", Libelle, Currency(), Montant, Provision.APayer, taoChargeAPayer, coCET, Montant, false, 0, 0, "", 0, "",
                     false, "");
  }
}

void NommerEcritureCET(TGenererEcritureAssistant& Gen, const std::string& Reference, const std::string& SousTitre,
                       const std::string& TitreRapprochement) {
  const int32_t ancienne = ChercherEcritureParReference(Reference, true);
  Gen.NumeroEcritureEuro = ancienne > 0 ? ancienne : -1;
  Gen.SousTitre = SousTitre;
  Gen.SetFctCode("RTXP");
  Gen.SetTitreRapprochement(TitreRapprochement);
}

std::unique_ptr<TORIGenRetour> LancerEcritureCET(TGenererEcritureAssistant& Gen, bool GenAuto, bool SaisieAnaAuto, bool Ecriture,
                                                 TCodeORI Rapprochement) {
  // Stays null unless GenAuto is set, so a caller must test it before use. GenAuto wins over
  // Ecriture, and SaisieAnaAuto counts in that branch alone.
  std::unique_ptr<TORIGenRetour> retour;
  if (GenAuto)
    retour = Gen.GenererSansPrevisualisation(SaisieAnaAuto);
  else if (Ecriture)
    Gen.Previsualiser();
  else
    Gen.Rapprocher(nroEcriture, Rapprochement);
  return retour;
}

double LireTauxParametreCET(const std::string& Table, const std::string& Colonne, TKELTable* TableDossier,
                            TMemTable* TableCommun) {
  if (TableDossier != nullptr) {
    // The test is on the text, not the number: a dossier rate of 0 that reads as "0" is returned
    // and hides the firm's rate, while a blank field falls through to it. A table passed in
    // replaces the query on the dossier base, even when it is empty.
    if (!TableDossier->IsEmpty() && !Trim(TableDossier->FieldByName(Colonne).AsString()).empty())
      return TableDossier->FieldByName(Colonne).AsCurrency().EnDouble();
  } else {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasDossier, Format("SELECT %s AS TAUX FROM %s", Colonne.c_str(), Table.c_str()));
    q->First();
    if (!q->Eof() && !Trim(q->FieldByName("TAUX").AsString()).empty()) return q->FieldByName("TAUX").AsFloat();
  }
  const bool npc = DossierSousNPC();
  if (TableCommun != nullptr) {
    // The row of the dossier's chart, found without touching the caller's filter; the cursor comes back.
    const TBookmark position = TableCommun->GetBookmark();
    double valeur = 0;
    for (TableCommun->First(); !TableCommun->Eof(); TableCommun->Next()) {
      // The search ends at the first row of the dossier's chart; when none matches, valeur stays 0
      // and the firm base is not queried instead.
      if (TableCommun->FieldByName("CET_UTIL_NPC").AsBoolean() == npc) {
        valeur = TableCommun->FieldByName(Colonne).AsCurrency().EnDouble();
        break;
      }
    }
    if (TableCommun->BookmarkValid(position)) TableCommun->GotoBookmark(position);
    return valeur;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasCabinet, Format("SELECT %s AS TAUX FROM %s WHERE (CET_UTIL_NPC = %s)", Colonne.c_str(), Table.c_str(),
                           KELValSQLJet::Instance().Booleen(npc).c_str()));
  q->First();
  if (q->Eof() || Trim(q->FieldByName("TAUX").AsString()).empty()) return 0;
  return q->FieldByName("TAUX").AsFloat();
}

bool LireBooleenParametreCET(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, Format("SELECT %s FROM CET_PARAM", Colonne.c_str()));
  q->First();
  return !q->Eof() && !q->FieldByName(Colonne).IsNull() && q->FieldByName(Colonne).AsBoolean();
}

// False while CET_PARAM has no row; CreerLignesUniquesCET seeds that row with TRUE, so the answer
// can change once it has run.
bool GestionTaxeAdditionnelleCET() { return LireBooleenParametreCET("CET_GESTION_TAXE_ADD"); }
bool LimitationVACET() { return LireBooleenParametreCET("CET_LIMIT_VA"); }

void ListerEcrituresReferenceCET(const std::string& Ref1, TListeEntier& Liste, const std::string& Ref2) {
  Liste.ToutSupprimer();
  std::string sql = "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF = :REF1)";
  // :REF2 exists in this text alone, so it is bound below under the same test. An entry matches
  // the OR once, so two equal references do not list it twice.
  if (!Ref2.empty()) sql = "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF = :REF1) OR (ECR_REF = :REF2)";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql, false);
  q->ParamByName("REF1").SetAsString(Ref1);
  if (!Ref2.empty()) q->ParamByName("REF2").SetAsString(Ref2);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) Liste.Ajouter(q->FieldByName("ECR_CODE").AsInteger());
}

// floor drops the time of day, so 31 December at 18:00 counts as well as midnight.
bool TrenteEtUnDecembreCET(TDateTime Date) { return std::floor(Date) == EncodeDate(KELDateHeure::Annee(Date), 12, 31); }

std::vector<std::string> EcrituresCoteFinCET(const std::string& Reference) {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  // For an exercise ending 31 December and a revision date of the following 31 January, the lines
  // after 31 December are taken; when the revision date is the exercise's end or earlier, those up
  // to that end.
  const char* cote = FinExercice() < DateRevision() ? " > " : " <= ";
  // The date tested needs the day held by the lines, hence the join; DISTINCT then brings an entry
  // of several lines back once. One line on the wanted side is enough to select its entry.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT DISTINCT(ECRITURE.ECR_CODE) FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
             "WHERE (ECR_REF = :REF) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)%sDATESERIAL(%d, %d, %d))",
             cote, a, m, j),
      false);
  q->ParamByName("REF").SetAsString(Reference);
  q->Open();
  std::vector<std::string> codes;
  for (q->First(); !q->Eof(); q->Next()) codes.push_back(std::to_string(q->Fields()[0]->AsInteger()));
  return codes;
}

std::unique_ptr<TORIGenRetour> TerminerEcrituresReliefCET(TGenererEcritureAssistant& Gen, const TReliefCET& Relief,
                                                          bool GenAuto, bool Ecriture, Currency TotalClasse7) {
  NommerEcritureCET(Gen, Relief.Reference, Relief.SousTitre, Relief.TitreRapprochement);
  // The codes come as text to be compared with those already in ListeNumEcr, so that an entry
  // listed there is not added twice.
  for (const std::string& code : EcrituresCoteFinCET(Relief.Reference))
    if (std::find(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end(), code) == Gen.ListeNumEcr.end()) Gen.ListeNumEcr.push_back(code);
  std::sort(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end());
  std::unique_ptr<TORIGenRetour> retour = LancerEcritureCET(Gen, GenAuto, true, Ecriture, Relief.CodeRapprochement);
  // Tested after the launch: a run without transfer leaves the CFE entries and the XG line alone.
  // After one, the CFE annexes go only if their entries could be deleted, while the XG line is
  // written either way.
  if (Gen.Transfert()) {
    if (SupprimerEcrituresReference(Relief.ReferenceCFE, false, true, false)) SupprimerAnnexesAssistant(coCET, Relief.ReferenceCFE);
    MajLigneXG2058A(Relief.LibelleXG, false, TotalClasse7);
  }
  return retour;
}

void SupprimerEcrituresReliefCET(const TReliefCET& Relief) {
  // Through the deletion's checks: an entry refused keeps its annex rows and the relief's line of the 2058-A.
  for (const char* ref : {Relief.ReferenceCFE, Relief.Reference}) {
    // A refusal on the second reference comes after the CFE entries and annexes have gone: those
    // stay deleted, and the XG line is kept with the relief's entries.
    if (!SupprimerEcrituresReference(ref, false, true, false)) return;
    SupprimerAnnexesAssistant(coCET, ref);
  }
  MajLigneXG2058A(Relief.LibelleXG, true, Currency());
}

bool EcrituresReliefCETExistent(const TReliefCET& Relief) {
  TListeEntier liste;
  ListerEcrituresReferenceCET(Relief.Reference, liste, Relief.ReferenceCFE);
  return liste.Count() > 0;
}

std::string FichierDetailXG2058A() {
  return RepDossierCompta() + "/2058A_DET2-1_" + std::to_string(MillesimeEtats("1327CET1")) + ".det";
}

void MajLigneXG2058A(const std::string& Libelle, bool Supprimer, Currency Montant) {
  {
    // Deleted first so that a rerun replaces the amount instead of adding a second line, and
    // before the regime test so that a dossier no longer under "RN" and "S" still loses its old
    // line.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "DELETE FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT AND IS_LIB = :LIB", false);
    q->ParamByName("REF").SetAsString("XG");
    q->ParamByName("ETAT").SetAsString("2058-A");
    q->ParamByName("LIB").SetAsString(Libelle);
    q->ExecSQL();
  }
  if (RegimeFiscalDossier() != "RN" || ImpositionDossier() != 'S') return;
  // A zero amount acts like Supprimer: no line is added, but the total and the file are still
  // rewritten.
  const bool ligne = !Supprimer && Montant != Currency();
  if (ligne) AjouterLigneImpotSociete("XG", "2058-A", "", 0, "", Montant, Libelle);
  {
    // Summed after the insertion so that the total includes the new line, together with the XG
    // lines of other labels.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier, "SELECT SUM(IS_MT_SAIS) AS TOTAL_XG FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT", false);
    q->ParamByName("REF").SetAsString("XG");
    q->ParamByName("ETAT").SetAsString("2058-A");
    q->Open();
    q->First();
    // The sum of no line is null: the total is then 0, not a failure that would leave the old total in place.
    if (!q->Eof())
      EcrireValeurExtraComptable("BIC_2058A_XG", false,
                                 q->FieldByName("TOTAL_XG").IsNull() ? Currency() : q->FieldByName("TOTAL_XG").AsCurrency());
  }

  const std::string chemin = FichierDetailXG2058A();
  TFichierDetail ancien;
  // With no file yet, ancien has no lines and the loop below does not run: the file is created
  // with the header and the new line, if there is one.
  if (KELFichier::Existe(chemin)) ancien = LireFichierDetail(chemin);
  TFichierDetail nouveau;
  nouveau.Encodage = ancien.Encodage;
  nouveau.Lignes.push_back(Format("Merci d'utiliser le bouton %s, en interaction du cerfa 2058A#(Libellé) LIBELLE "
                                  "TEXT(120);(Montant) MONTANT DOUBLE;",
                                  "XG"));
  const std::string ligneLibelle = Libelle + ";" + CurrToStr(Montant);
  bool place = false;
  for (size_t i = 1; i < ancien.Lignes.size(); ++i) {
    const std::string& l = ancien.Lignes[i];
    const size_t pv = l.find(';');
    const std::string libelle = pv == std::string::npos ? l : l.substr(0, pv);
    // With A;10, B;5 and A;7 in the file and A set to 20, the result is A;20 and B;5: the first A
    // is replaced where it stood and the later one dropped. On a removal both go.
    if (libelle == Libelle) {
      if (!place && ligne) nouveau.Lignes.push_back(ligneLibelle);
      place = true;
      continue;
    }
    Currency mt;
    if (pv != std::string::npos && TryStrToCurr(Trim(l.substr(pv + 1)), mt))
      nouveau.Lignes.push_back(libelle + ";" + CurrToStr(mt));
    else
      nouveau.Lignes.push_back(l);
  }
  if (!place && ligne) nouveau.Lignes.push_back(ligneLibelle);
  // The new content is complete in memory before the file is written, so an exception while
  // reading the old file leaves it untouched.
  EcrireFichierDetail(chemin, nouveau);
}

// The two flags exclude each other: neither is set when the amounts are equal, MisAJour after Yes,
// Surligne after any other answer.
TMontantCocheCET ComparerMontantCocheCET(bool AnneeN, Currency Coche, Currency Saisi) {
  TMontantCocheCET r;
  r.Montant = Saisi;
  if (Coche == Saisi) return r;
  const std::string question = Format("Le montant coché en %s est différent du montant saisi, voulez-vous le mettre à jour ?",
                                      AnneeN ? "N" : "N-1");
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) == mrYes) {
    r.Montant = Coche;
    r.MisAJour = true;
  } else {
    r.Surligne = true;
  }
  return r;
}

void CreerLignesUniquesCET() {
  static const struct {
    const char* Table;
    const char* Colonne;
    const char* Valeur;
  } lignes[] = {{"CET_PLAF_VA", "CPV_PRORATA_N", "12"},
                {"CET_DEGREV_TEMP", "CDT_PRORATA_N", "12"},
                {"CET_CVAE", "CVAE_PRORATA_N1", "12"},
                {"CET_PARAM", "CET_GESTION_TAXE_ADD", "TRUE"}};
  // Can be run again without effect on a filled table, which matters because the CET window calls
  // it each time it is shown and again for an unattended generation.
  for (const auto& l : lignes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", std::string("SELECT COUNT(*) FROM ") + l.Table);
    if (q->Fields()[0]->AsInteger() != 0) continue;
    KELBdd::ExecuterSQL("DB_D_REVISION", std::string("INSERT INTO ") + l.Table + " (" + l.Colonne + ") VALUES (" + l.Valeur + ")");
  }
}

}  // namespace kel
